#pragma once
// What a team-mate asks of the shot when the ball reaches the penalty-kick player: the shot
// meter starts at the shooter, and the goal stops taking a passed ball (only the shot scores).
// The shot's managers implement these and provide them beside themselves, so that this folder
// never includes the shot's.
namespace pl {
class Transform;
}

namespace passline {

class ShotMeterStart {
 public:
  virtual void HitPointActivation(pl::Transform* Position) = 0;

 protected:
  ~ShotMeterStart() = default;
};

class GoalForShot {
 public:
  virtual void armGoalForShot() = 0;  // a ball that arrives before the shot is no goal

 protected:
  ~GoalForShot() = default;
};

}  // namespace passline
