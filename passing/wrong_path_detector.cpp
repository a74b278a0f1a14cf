#include "passing/wrong_path_detector.h"

#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"

namespace passline {

void WrongPathDetector::onTriggerStay(pl::Collider& other) {
  if (!NowDetect) return;
  // The carrier's own detector surrounds the start of every path: it never counts.
  PlayerManager* pm = PlayerManager::instance;
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->PlayerDetector &&
      &pm->CurrentPlayer->PlayerDetector->gameObject() == &other.gameObject())
    return;
  const pl::GameObject& go = other.gameObject();
  if (go.compareTag(Tags::PlayerDetector) || go.compareTag(Tags::GoalPlayerDetector)) {
    wrongPath = false;
  } else if (go.compareTag(Tags::Opponent)) {
    wrongPath = true;
    NowDetect = false;  // the verdict is fixed until the next press
  }
}

}  // namespace passline
