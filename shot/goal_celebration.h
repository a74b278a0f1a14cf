#pragma once
// A goal as the player feels it: the moment slows as the ball crosses the line, then the net
// bulges where the ball hits it, the view shakes, the crowd roars and confetti flies from the
// goal. Shake and slow motion stay out while the player has asked for reduced motion.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class ParticleEffect;
class Transform;
}  // namespace pl

namespace passline {

class GoalNet;

class GoalCelebration : public pl::Behaviour {
 public:
  pl::Handle<GoalNet> Net;
  pl::Handle<pl::Transform> NetView;  // what the camera looks at once the ball is in: the goal's mouth
  float ViewDistance = 2.4f;  // the camera then stands this far in front of it...
  float ViewHeight = 0.8f;    // ...and this high above it, over the keeper's head into the net
  float ViewSeconds = 0.2f;   // the camera's glide back there, in game time (slowed: some 0.6 s)
  std::vector<pl::Handle<pl::ParticleEffect>> Confetti;  // kept with the goal, shown by a goal
  float SlowScale = 0.3f;       // game time runs at this share of real time...
  float SlowSeconds = 0.8f;     // ...for this long of real time from the line,
  float RecoverSeconds = 0.5f;  // then comes back to full speed over this long
  float ShakeSeconds = 0.45f;
  float ShakeStrength = 0.03f;  // the shake's first reach, world units
  void visitHandles(pl::HandleVisitor& v) override { v(Net, NetView, Confetti, followedBefore_); }

  void update() override;

  // The ball crosses the goal line: the moment slows down and the camera glides back to watch
  // it go into the net.
  void BallInMouth();
  void BallInNet(const pl::Vec3& point);  // the ball hits the back net there: the goal goes up
  // A power shot has burst the net and flies on: the camera glides back to following it.
  void BallFliesOn();
  bool SlowingTime() const { return slowFor_ >= 0; }

 private:
  bool motionReduced() const;
  void watchTheNet();
  float slowFor_ = -1;  // real seconds since the slow motion began; negative when there is none
  bool celebrated_ = false;
  // How the camera followed the shot before it turned to the net, to go back to for a ball
  // that flies on.
  pl::Handle<pl::Transform> followedBefore_;
  float distanceBefore_ = 0, heightBefore_ = 0;
};

}  // namespace passline
