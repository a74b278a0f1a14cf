#pragma once
// Keeps the ball's visible model smooth on screen. The ball travels in physics steps (50 a
// second) and its shot in short move tweens with waits between them, so its position jumps
// unevenly from frame to frame at 60 frames a second. The model, a child of the ball, is drawn
// between the last two physics-step positions in a pass or a roll, and at the ball's average
// position over the last tenth of a second in a shot (the shot's steps and waits repeat
// within that time, so the average moves evenly). Only the picture is affected: the ball, its
// colliders and the camera's target keep their exact positions.
#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace passline {

class ParabolaKick;

class BallSmoothing : public pl::Behaviour {
 public:
  pl::Handle<ParabolaKick> Ball;  // the ball this model shows
  // The ball's effects (its flame, trail, fire), drawn where the model is, so they stay on it.
  std::vector<pl::Handle<pl::Transform>> followers;
  void visitHandles(pl::HandleVisitor& v) override { v(Ball, followers); }

  static constexpr float kShotWindowSeconds = 0.1f;  // the shot's positions averaged over this
  static constexpr float kSnapDistance = 0.5f;       // a jump this long is a teleport: no smoothing

  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  struct Sample {
    pl::Vec3 position;
    float seconds;  // the frame's length
  };
  pl::Vec3 shotAverage();
  void forgetShot() { samples_ = 0; }

  pl::Vec3 stepStart_{0, 0, 0};  // the ball at the start of the last physics step
  bool haveStep_ = false;
  std::array<Sample, 32> ring_{};  // the last frames' positions, newest at head_
  int head_ = 0, samples_ = 0;
  float afterShot_ = 0;  // seconds the average goes on after the shot, to join the ball smoothly
};

}  // namespace passline
