#include "opponents/ai_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/nav_agent.h"

namespace passline {

void AIController::awake() { agent = gameObject().getComponent<pl::NavAgent>(); }

void AIController::ChangeItoSimpleOpponentAnimator() {
  if (Body && SimpleOpponentAnimator) Body->setAsset(SimpleOpponentAnimator);
}

void AIController::ChangeItoGoalKeeperOpponentAnimator() {
  if (Body && GoalKeeperOpponentAnimator) Body->setAsset(GoalKeeperOpponentAnimator);
}

void AIController::ChangeItoRunningOpponentPlayerAnimator() {
  if (Body && RunningOpponentPlayerAnimator) Body->setAsset(RunningOpponentPlayerAnimator);
}

void AIController::SetAIPlayer() {
  if (agent) agent->speed = engine().random().range(0.4f, 0.45f);
  MyOriginalPosition = transform().position();
  if (GoalKeeper && GoalKeeperDiveColliders) GoalKeeperDiveColliders->setActive(true);
}

}  // namespace passline
