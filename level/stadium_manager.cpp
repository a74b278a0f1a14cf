/*
 * Clones the stadium's back area on awake and measures how far the ball is from the goal. The same
 * measurement serves twice: stored as the total when a level starts, then taken afresh whenever
 * progress is asked for.
 */
#include "level/stadium_manager.h"

#include <cmath>

#include "level/stadium_back_area_info.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "shot/parabola_kick.h"

namespace passline {

void StadiumManager::awake() {
  services().provide(*this);
  services().provide<PitchInPlay>(*this);
  CreateStadiumBackArea();
}

void StadiumManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<PitchInPlay>(*this);
}

void StadiumManager::CreateStadiumBackArea() {
  if (!StadiumBackAreaTemplate) return;
  // Cloned inactive, so the back area's behaviours start only when the level build shows it.
  StadiumBackAreaTemplate->gameObject().setActive(false);
  pl::GameObject& clone =
      engine().instantiate(StadiumBackAreaTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
  StadiumBackArea = clone.getComponent<StadiumBackAreaInfo>();
  clone.setActive(false);
}

void StadiumManager::CalculateTotalDistanceofGoalFromBall() {
  TotalDistanceOfGoalFromBall = CalculateCurrentDistanceofGoalFromBall();
}

// Only z counts, so sideways movement changes nothing: a goal at z = 50 and a ball at z = 12 give
// 38. A missing goal point or ball gives 0, which getLevelProgress treats as nothing measured when
// it is the total.
float StadiumManager::CalculateCurrentDistanceofGoalFromBall() const {
  PlayerManager* players = service<PlayerManager>();
  if (!GoalReachPoint || !players || !players->Ball) return 0;
  return std::fabs(GoalReachPoint->position().z - players->Ball->transform().position().z);
}

const std::vector<pl::Handle<pl::Transform>>* StadiumManager::footDistanceParts() const {
  return StadiumBackArea ? &StadiumBackArea->FootDistanceParts : nullptr;
}

}  // namespace passline
