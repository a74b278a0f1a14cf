#include "shot/goal_manager.h"

#include "platform/core/engine.h"
#include "shot/goal_info.h"

namespace passline {

void GoalManager::awake() {
  services().provide(*this);
  CreateGoal();
}

void GoalManager::onDestroy() {
  services().withdraw(*this);
}

void GoalManager::CreateGoal() {
  if (!GoalTemplate) return;
  GoalTemplate->gameObject().setActive(false);
  pl::GameObject& clone = engine().instantiate(GoalTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
  Goal = clone.getComponent<GoalInfo>();
}

}  // namespace passline
