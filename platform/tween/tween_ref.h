#pragma once
// A started tween, as game code holds it: a small value naming a pooled slot (index and
// generation), so a ref to a finished or killed tween reads as inactive and its setters do
// nothing. Setters chain: tween::move(ball, to, 0.5f).setEase(Ease::Linear).setDelay(0.25f).
#include <cstdint>

#include "platform/tween/callback.h"
#include "platform/tween/ease.h"

namespace pl {

class TweenManager;

// How loops follow each other.
enum class LoopType {
  Restart,      // every loop plays from the start value again
  Yoyo,         // every second loop plays the first one backwards in time, ease included
  Incremental,  // every loop continues from where the last one ended, adding the whole change
};

// Called on every update that advances the tween, with the value of a float tween, or with
// the eased fraction of the current loop (0 at the start value, 1 at the end) for others.
using TweenUpdate = Callback<void(float)>;
using TweenComplete = Callback<void()>;  // called once, when the last loop ends

class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenRef& setEase(Ease ease);
  // Plays `count` loops in all; a negative count loops without end, 0 counts as 1.
  TweenRef& setLoops(int count, LoopType type = LoopType::Restart);
  TweenRef& setDelay(float seconds);  // waits once before the first loop
  TweenRef& setId(int id);            // for pauseId / resumeId / killId
  TweenRef& setOnUpdate(TweenUpdate callback);
  TweenRef& setOnComplete(TweenComplete callback);

  bool isActive() const;   // not yet completed or killed (paused tweens are active)
  bool isPlaying() const;  // active and not paused
  void pause();
  void resume();
  void kill();  // ends it at once, without the completion callback

  explicit operator bool() const { return isActive(); }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pl
