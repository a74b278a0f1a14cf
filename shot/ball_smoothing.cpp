/*
 * Chooses each frame where to draw the ball's model: a time-weighted average in and just after a
 * shot, a blend of two step positions in a pass or roll, or the exact position otherwise.
 * fixedUpdate supplies the blend's start, and lateUpdate moves the model and its followers
 * together.
 */
#include "shot/ball_smoothing.h"

#include "platform/core/engine.h"
#include "shot/parabola_kick.h"

namespace passline {

void BallSmoothing::fixedUpdate() {
  if (!Ball) return;
  stepStart_ = Ball->transform().position();
  haveStep_ = true;
}

pl::Vec3 BallSmoothing::shotAverage() {
  pl::Vec3 sum(0);
  float total = 0;
  for (int i = 0; i < samples_ && total < kShotWindowSeconds; ++i) {
    // Adding the size keeps the index in range when i passes head_: head_ 2 and i 5 give slot 29.
    const Sample& s = ring_[(head_ - i + ring_.size()) % ring_.size()];
    // The oldest sample counts only for its part inside the window: frames of 0.03 s weigh 0.03,
    // 0.03, 0.03 and 0.01.
    const float w = std::min(s.seconds, kShotWindowSeconds - total);
    sum += s.position * w;
    total += w;
  }
  return total > 0 ? sum / total : Ball->transform().position();
}

void BallSmoothing::lateUpdate() {
  if (!Ball) return;
  const pl::Vec3 actual = Ball->transform().position();
  const pl::Time& time = engine().time();
  const bool inShot = static_cast<bool>(Ball->LaunchCor);
  if (inShot) afterShot_ = kShotWindowSeconds;
  pl::Vec3 drawn = actual;
  if (inShot || afterShot_ > 0) {
    if (!inShot) afterShot_ -= time.frameDeltaTime;
    // A frame of zero length would add a sample without weight.
    if (time.frameDeltaTime > 0) {
      head_ = (head_ + 1) % static_cast<int>(ring_.size());
      ring_[head_] = {actual, time.frameDeltaTime};
      if (samples_ < static_cast<int>(ring_.size())) ++samples_;
    }
    drawn = shotAverage();
  } else {
    forgetShot();
    if ((Ball->free || Ball->Kicked) && haveStep_) {
      // A pass or a roll paced by physics steps: between the last two steps' positions.
      const float alpha = pl::clamp01(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
      drawn = pl::lerp(stepStart_, actual, alpha);
    }
  }
  if (pl::distance(drawn, actual) > kSnapDistance) {
    drawn = actual;
    // Old samples would pull the next average back towards the place the ball left.
    forgetShot();
  }
  transform().setPosition(drawn);
  for (auto& f : followers)
    if (f) f->setPosition(drawn);
}

}  // namespace passline
