#pragma once
// The goal: its boundary trigger, the intact and the broken model, the pieces that a power
// shot throws about, the pose of the back area behind it and its reach point for distances.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Rigidbody;
class Transform;
}  // namespace pl

namespace passline {

class GoalBoundry;
class GoalCelebration;
class GoalNet;

class GoalInfo : public pl::Behaviour {
 public:
  pl::Handle<GoalBoundry> GB;
  pl::Handle<pl::Transform> StadiumBackAreaPosition;
  pl::Handle<pl::Transform> NormalGoal;
  pl::Handle<pl::Transform> BreakedGoal;  // inactive until the goal breaks
  std::vector<pl::Handle<pl::Rigidbody>> breakableParts;
  pl::SequenceHandle BreakGoalCor;
  pl::Handle<pl::Transform> GoalReachPoint;
  pl::Handle<GoalNet> Net;                  // the back net, which catches the ball
  pl::Handle<GoalCelebration> Celebration;  // what a goal sets off
  void visitHandles(pl::HandleVisitor& v) override {
    v(GB, StadiumBackAreaPosition, NormalGoal, BreakedGoal, breakableParts, GoalReachPoint, Net, Celebration);
  }

  void BreakGoal(float time);  // breaks the goal after `time` seconds
  void ThrowBreakableParts();  // two random pushes on every piece: backwards and up

 private:
  pl::Sequence DelayBreakable(float time);
};

}  // namespace passline
