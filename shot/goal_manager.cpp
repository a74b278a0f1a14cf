#include "shot/goal_manager.h"

#include "platform/core/engine.h"
#include "shot/goal_info.h"

namespace passline {

thread_local GoalManager* GoalManager::instance = nullptr;

void GoalManager::awake() {
  instance = this;
  CreateGoal();
}

void GoalManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void GoalManager::CreateGoal() {
  if (!GoalTemplate) return;
  GoalTemplate->gameObject().setActive(false);
  pl::GameObject& clone = engine().instantiate(GoalTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
  Goal = clone.getComponent<GoalInfo>();
}

}  // namespace passline
