/*
 * The first touch by the ball sets `stop` before AC is tested, so it uses up the detector even
 * when there is no keeper to animate.
 */
#include "opponents/goal_keeper_dive_dector.h"

#include "opponents/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"

namespace passline {

void GoalKeeperDiveDector::onTriggerEnter(pl::Collider& other) {
  if (stop || !other.gameObject().compareTag(Tags::FootBall)) return;
  stop = true;
  if (!AC) return;
  if (RightDive)
    AC->PlayGoalKeeperRightDive();
  else
    AC->PlayGoalKeeperLeftDive();
}

}  // namespace passline
