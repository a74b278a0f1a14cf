/*
 * Clones the goal on waking and offers this object both as itself and as GoalForShot, whose
 * armGoalForShot switches the boundary to the shot phase.
 */
#include "shot/goal_manager.h"

#include "platform/core/engine.h"
#include "shot/goal_boundry.h"
#include "shot/goal_info.h"

namespace passline {

void GoalManager::awake() {
  services().provide(*this);
  services().provide<GoalForShot>(*this);
  CreateGoal();
}

void GoalManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<GoalForShot>(*this);
}

void GoalManager::CreateGoal() {
  if (!GoalTemplate) return;
  // Switched off before cloning, so that the copy starts inactive too.
  GoalTemplate->gameObject().setActive(false);
  pl::GameObject& clone = engine().instantiate(GoalTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
  Goal = clone.getComponent<GoalInfo>();
}

void GoalManager::armGoalForShot() {
  if (Goal && Goal->GB) Goal->GB->notAllow = true;
}

}  // namespace passline
