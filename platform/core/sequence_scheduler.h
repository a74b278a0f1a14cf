#pragma once
// Runs the timed sequences of all behaviours; owned by the engine.
#include <vector>

#include "platform/core/sequence.h"
#include "platform/core/slot_pool.h"

namespace pl {

class Engine;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(Engine& engine);
  ~SequenceScheduler();

  SequenceHandle start(Behaviour& owner, Sequence::Handle h);
  void stop(SequenceHandle handle);
  void stopAllOf(const Behaviour& owner);
  bool isRunning(SequenceHandle handle) const;

  void resumeAfterPhysicsStep();  // frame loop, end of each physics step
  void resumeFrameWaits();        // frame loop, after the per-frame updates and tweens

  size_t runningCount() const { return running_; }
  Engine& engine() const { return engine_; }

 private:
  struct Slot {
    Sequence::Handle coroutine;
    Behaviour* owner = nullptr;
    bool resuming = false;      // the coroutine is running right now
    bool stopRequested = false;  // stopped while running: destroyed when it next suspends
  };
  // A sequence in start order; its slot may since have been reused (the generation tells).
  struct Started {
    uint32_t index, generation;
  };
  template <class Ready>
  void resumeReady(Ready ready);
  void resume(uint32_t index);
  void finish(uint32_t index);

  Engine& engine_;
  SlotPool ids_{SlotPool::kHoldZero};  // index 0 means "no sequence"
  std::vector<Slot> slots_;            // by id index
  std::vector<Started> order_;  // sequences waiting on the same moment resume in start order
  size_t running_ = 0;
};

}  // namespace pl
