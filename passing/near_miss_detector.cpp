#include "passing/near_miss_detector.h"

#include "opponents/ball_state.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "session/game_constraints.h"
#include "session/match_parties.h"
#include "session/ui_manager.h"

namespace passline {

namespace {

bool belongsTo(const pl::GameObject& zone, const PlayerController* carrier) {
  if (!carrier) return false;
  // The zone may sit on a child object, so the walk climbs through its parents and starts with the
  // zone itself.
  for (const pl::Transform* t = &zone.transform(); t; t = t->parent())
    if (&t->gameObject() == &carrier->gameObject()) return true;
  return false;
}

}  // namespace

void NearMissDetector::onTriggerEnter(pl::Collider& other) {
  const pl::GameObject& zone = other.gameObject();
  if (!zone.compareTag(Tags::NearMissCollider)) return;
  // A near miss belongs to a pass: the shot, which flies through the keeper's zone on its way
  // into the net, is no super pass.
  if (service<LevelInPlay>() && service<LevelInPlay>()->penaltyKickTime()) return;
  PlayerManager* pm = service<PlayerManager>();
  if (pm && belongsTo(zone, pm->CurrentPlayer.get())) return;
  if (LevelInPlay* level = service<LevelInPlay>()) level->setSuperPassCount(level->superPassCount() + 1);
  if (pm && pm->Ball && pm->Ball->Balltrail) pm->Ball->Balltrail->setActive(true);
  if (service<UIManager>()) service<UIManager>()->ShowNearMiss();
}

}  // namespace passline
