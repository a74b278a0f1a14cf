#pragma once
// Runs scene-bound actions when its object is shown or hidden.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"

namespace passline {

class EnableDisableEvents : public pl::Behaviour {
 public:
  std::vector<std::function<void()>> EnableAction;
  std::vector<std::function<void()>> DisableAction;

  void onEnable() override {
    for (auto& a : EnableAction)
      if (a) a();
  }
  void onDisable() override {
    for (auto& a : DisableAction)
      if (a) a();
  }
};

}  // namespace passline
