/*
 * Each call looks its tween up afresh through the manager, so no slot pointer outlives the call.
 * Setters write straight into the pooled slot, where the manager's next update reads them. They
 * return the same ref even when the lookup fails, so a chain carries on harmlessly.
 */
#include "platform/tween/tween_ref.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"

namespace pl {

namespace {
// Null for a default-made ref, and for a retired tween even before the sweep frees its slot.
Tween* resolve(TweenManager* m, uint32_t index, uint32_t generation) {
  return m ? m->get(index, generation) : nullptr;
}
}  // namespace

TweenRef& TweenRef::setEase(Ease ease) {
  if (Tween* t = resolve(manager_, index_, generation_)) t->ease = ease;
  return *this;
}

TweenRef& TweenRef::setLoops(int count, LoopType type) {
  if (Tween* t = resolve(manager_, index_, generation_)) {
    t->loops = count;
    t->loopType = type;
  }
  return *this;
}

// Replaces whatever delay is left instead of adding to it: 1 s, then 0.5 s before any update,
// waits 0.5 s.
TweenRef& TweenRef::setDelay(float seconds) {
  if (Tween* t = resolve(manager_, index_, generation_)) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
      log::warn(Err::TweenBadDelay, "tween delay {} is not a finite non-negative number; using 0", seconds);
      seconds = 0.0f;
    }
    // The delay is over once the tween has started; a later call does not wait again.
    if (!t->started) t->delayLeft = seconds;
  }
  return *this;
}

TweenRef& TweenRef::setId(int id) {
  if (Tween* t = resolve(manager_, index_, generation_)) {
    t->id = id;
    t->hasId = true;
  }
  return *this;
}

TweenRef& TweenRef::setOnUpdate(TweenUpdate callback) {
  if (Tween* t = resolve(manager_, index_, generation_)) t->onUpdate = std::move(callback);
  return *this;
}

TweenRef& TweenRef::setOnComplete(TweenComplete callback) {
  if (Tween* t = resolve(manager_, index_, generation_)) t->onComplete = std::move(callback);
  return *this;
}

bool TweenRef::isActive() const { return resolve(manager_, index_, generation_) != nullptr; }

bool TweenRef::isPlaying() const {
  const Tween* t = resolve(manager_, index_, generation_);
  return t && !t->paused;
}

void TweenRef::pause() {
  if (Tween* t = resolve(manager_, index_, generation_)) t->paused = true;
}

void TweenRef::resume() {
  if (Tween* t = resolve(manager_, index_, generation_)) t->paused = false;
}

// Goes through the manager because the slot must also be flagged for the sweep that frees it.
void TweenRef::kill() {
  if (manager_) manager_->kill(index_, generation_);
}

}  // namespace pl
