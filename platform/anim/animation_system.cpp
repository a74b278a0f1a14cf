/*
 * Advances the registered animators once per frame. Animators add and remove themselves as they
 * are enabled and disabled, which can happen in the middle of the walk, so newcomers wait in a
 * second list and leavers become null slots until the walk ends. For each animator a step picks
 * the state, moves its time, fires the events in the span just passed and then applies root
 * motion, stopping early if an event handler reset the animator.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

AnimationSystem::AnimationSystem() {
  animators_.reserve(256);
  joining_.reserve(64);
}

size_t AnimationSystem::animatorCount() const {
  return joining_.size() +
         static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::add(Animator* animator) {
  (walking_ ? joining_ : animators_).push_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
  // An animator that joined and left during the same walk is dropped here before it is ever
  // stepped.
  joining_.erase(std::remove(joining_.begin(), joining_.end(), animator), joining_.end());
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (walking_) {
    *it = nullptr;  // the walk holds an index into this list
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimationSystem::animate(float dt) {
  // Newcomers merge before the walk starts, so the list keeps its size while it is walked.
  animators_.insert(animators_.end(), joining_.begin(), joining_.end());
  joining_.clear();
  walking_ = true;
  for (size_t i = 0, n = animators_.size(); i < n; ++i)
    if (Animator* a = animators_[i]) step(*a, dt);
  walking_ = false;
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

void AnimationSystem::step(Animator& a, float dt) {
  if (!a.asset_ || a.state_ < 0) return;
  // An event may swap the asset; this keeps the clip being walked alive until the step ends.
  std::shared_ptr<const AnimatorAsset> asset = a.asset_;
  // The choice uses the time reached last frame, and at most one transition is taken per step; the
  // new state then receives the whole of dt.
  int next = asset->chooseNext(a.state_, a.values_, a.stateTime_);
  if (next >= 0) a.enter(next);

  const AnimState& state = asset->states()[a.state_];
  double from = a.stateTime_;
  double to = from + static_cast<double>(dt) * a.speed_ * state.speed;
  bool includeStart = a.freshState_;
  // Stored before the events fire, so handlers read the new time and a reset made by a handler is
  // not overwritten.
  a.stateTime_ = to;
  a.freshState_ = false;
  const AnimClip* clip = state.clip.get();
  if (!clip) return;
  if (!fireEvents(a, *clip, from, to, includeStart)) return;
  applyRootMotion(a, *clip, from, to);
}

bool AnimationSystem::fireEvents(Animator& a, const AnimClip& clip, double from, double to, bool includeStart) {
  const auto& events = clip.events();
  if (events.empty()) return true;
  const uint32_t epoch = a.epoch_;
  // The span excludes its start and includes its end, so an event on a frame boundary fires once:
  // one at 0.5 s fires in the step 0.4 to 0.5, not in 0.5 to 0.6. A fresh state includes its
  // start, or events at 0 would be lost.
  auto due = [&](double t) {
    bool afterFrom = includeStart ? t + kAnimTimeEpsilon >= from : t > from + kAnimTimeEpsilon;
    return afterFrom && t <= to + kAnimTimeEpsilon;
  };
  const double length = clip.length();
  long first = 0, last = 0;
  // State time is not wrapped, so each cycle repeats the events one length later. With a 1 s clip
  // and a step from 0.9 to 2.1, cycles 0 to 2 are tried and an event at 0.5 fires once, at 1.5.
  if (clip.loop()) {
    first = static_cast<long>(std::floor((from - kAnimTimeEpsilon) / length));
    last = static_cast<long>(std::floor((to + kAnimTimeEpsilon) / length));
    // If the last cycle is 100, the first becomes 37, which leaves 64 cycles.
    first = std::max({first, 0L, last - kMaxCyclesPerUpdate + 1});
  }
  for (long cycle = first; cycle <= last; ++cycle) {
    for (size_t i = 0; i < events.size(); ++i) {
      double t = static_cast<double>(cycle) * length + events[i].time;
      if (!due(t)) continue;
      dispatch(a, clip, events[i].name);
      // The handler may have deactivated the body, swapped its asset or forced a new state.
      if (a.epoch_ != epoch || !a.isActiveAndEnabled()) return false;
    }
  }
  return true;
}

bool AnimationSystem::dispatch(Animator& a, const AnimClip& clip, std::string_view event) {
  GameObject& go = a.gameObject();
  bool handled = false;
  // Index loop: a handler may add components. Disabled behaviours still hear the event.
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    if (c->isBehaviour() && static_cast<Behaviour*>(c)->onAnimationEvent(event)) handled = true;
  }
  // Every behaviour hears the event, even after one has handled it; the warning comes once per
  // event name on each animator.
  if (!handled && a.firstWarning("event:", event))
    log::warn(Err::AnimEventNoReceiver,
              "Animation event '{}' of clip '{}' on '{}' has no receiver", event, clip.name(), go.name());
  return handled;
}

void AnimationSystem::applyRootMotion(Animator& a, const AnimClip& clip, double from, double to) {
  if (!a.applyRootMotion_ || !clip.hasRootMotion()) return;
  double played = to - from;
  if (!clip.loop()) {
    double length = clip.length();
    // A clip that does not loop moves the body only while it plays: with length 1, a step from 0.9
    // to 1.2 counts as 0.1 s, and a still pose as none.
    played = std::clamp(to, 0.0, length) - std::clamp(from, 0.0, length);
  }
  if (played <= 0) return;
  Transform& t = a.transform();
  const float s = static_cast<float>(played);
  // The body moves before it turns, so the displacement follows the facing at the start of the
  // step.
  t.setPosition(t.position() + t.rotation() * (clip.rootVelocity() * s));
  if (clip.rootTurn() != 0) t.rotate(Vec3(0, clip.rootTurn() * s, 0));
}

}  // namespace pl
