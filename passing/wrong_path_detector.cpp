#include "passing/wrong_path_detector.h"

#include "opponents/ai_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"

namespace passline {

void WrongPathDetector::onTriggerStay(pl::Collider& other) {
  if (!NowDetect) return;
  // The carrier's own detector surrounds the start of every path: it never counts.
  PlayerManager* pm = service<PlayerManager>();
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->PlayerDetector &&
      &pm->CurrentPlayer->PlayerDetector->gameObject() == &other.gameObject())
    return;
  const pl::GameObject& go = other.gameObject();
  if (go.compareTag(Tags::PlayerDetector) || go.compareTag(Tags::GoalPlayerDetector)) {
    wrongPath = false;
  } else if (go.compareTag(Tags::Opponent)) {
    // A barrel's blast has put this one out of play: he lies there and takes nothing.
    if (const AIController* ai = go.getComponent<AIController>(); ai && ai->injured) return;
    wrongPath = true;
    NowDetect = false;  // the verdict is fixed until the next press
    Blocked = true;
    BlockedAt = transform().position();
  }
}

}  // namespace passline
