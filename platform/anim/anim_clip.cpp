/*
 * Builds a clip and repairs bad input as it arrives, logging each repair, so that code playing the
 * clip can rely on a finite length, events sorted within it and finite root motion.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace pl {

AnimClip::AnimClip(std::string name, float lengthSeconds, bool loop, std::string kind)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop), kind_(std::move(kind)) {
  if (!(std::isfinite(length_) && length_ > 0)) {
    log::error(Err::ClipBadLength,
               "Animation clip '{}': length {} is not a positive number of seconds; it plays as a still pose",
               name_, lengthSeconds);
    length_ = 0;
    // Only a clip of positive length may loop, because the animation system divides by the length
    // of a looping clip.
    loop_ = false;
  }
}

AnimClip& AnimClip::addEvent(float time, std::string name) {
  if (!std::isfinite(time) || time < 0 || time > length_) {
    // With a 2 s clip, an event at 2.5 s moves to 2 s; an infinite or NaN time moves to 0, since
    // clamping needs a finite number.
    float clamped = std::isfinite(time) ? std::clamp(time, 0.0f, length_) : 0.0f;
    log::warn(Err::ClipEventOutside,
              "Animation clip '{}': event '{}' at {} s lies outside the clip (0..{} s); moved to {} s", name_,
              name, time, length_, clamped);
    time = clamped;
  }
  // After equal times, so events at one instant fire in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimEvent& e) { return t < e.time; });
  events_.insert(at, AnimEvent{time, std::move(name)});
  return *this;
}

AnimClip& AnimClip::setRootMotion(const Vec3& velocity, float turnDegreesPerSecond) {
  bool finite = std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z) &&
                std::isfinite(turnDegreesPerSecond);
  if (!finite) {
    log::error(Err::ClipRootMotionNotFinite,
               "Animation clip '{}': root motion is not finite; the clip keeps none", name_);
    // One bad component discards the whole motion, including any set earlier.
    rootVelocity_ = Vec3(0);
    rootTurn_ = 0;
    return *this;
  }
  rootVelocity_ = velocity;
  rootTurn_ = turnDegreesPerSecond;
  return *this;
}

}  // namespace pl
