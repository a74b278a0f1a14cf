#pragma once
// A component for buttons to call in tests and benchmarks: counts its clicks (its own count,
// and into an int the test keeps), and notes the values it is called with.
#include <vector>

#include "platform/core/scene_call.h"

namespace pl {

class ClickCounter final : public Component {
 public:
  int count = 0;
  int* sink = nullptr;
  std::vector<int>* noted = nullptr;

  void Click() {
    ++count;
    if (sink) ++*sink;
  }
  void Note(int value) {
    if (noted) noted->push_back(value);
  }
  const MethodTable* sceneMethods() const override {
    static const MethodTable table("ClickCounter",
                                   {PL_SCENE_METHOD(ClickCounter, Click), PL_SCENE_METHOD(ClickCounter, Note)});
    return &table;
  }
};

// Binds a click of `b` to count into `clicks`, through a counter on the button's own object.
template <class B>
B& countClicks(B& b, int& clicks) {
  ClickCounter& c = b.gameObject().template addComponent<ClickCounter>();
  c.sink = &clicks;
  b.addCall(c, "Click");
  return b;
}

}  // namespace pl
