#pragma once
// Callbacks delivered on the main loop after a latency: how the SDK services answer the game,
// as a vendor SDK would post its callbacks to the main thread. Latencies count unscaled
// time, so a paused game (time scale 0) still gets its answers.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"

namespace pl::sdk {

class MainLoopQueue : public EngineSystem {
 public:
  using Callback = std::function<void()>;

  explicit MainLoopQueue(Engine& engine);

  // Runs cb in the first frame whose unscaled time is at least delaySeconds from now, and
  // never in the frame that posted it. Callbacks due in the same frame run in due order,
  // then in posting order. Main thread only.
  void post(double delaySeconds, Callback cb);
  void postAt(double unscaledTime, Callback cb);
  size_t pending() const { return pending_.size(); }
  void clear();  // drops every waiting callback

  void afterUpdate(float dt) override;  // phase 3: after the behaviours' updates

 private:
  struct Entry {
    double due;
    uint64_t postedFrame;
    Callback cb;
  };
  Engine& engine_;
  std::vector<Entry> pending_;  // sorted by due time; equal times keep posting order
  std::vector<Entry> running_;  // reused every frame so that delivery does not allocate
};

}  // namespace pl::sdk
