/*
 * Registers the roster as a service and builds opponents in two steps: CreatePlayer clones a
 * template and records the clone under its skin, then one of the ConvertItto methods sets its role
 * flags and number. awake must run before CreatePlayer, because it makes the lists the clones go
 * into.
 */
#include "opponents/opponent_player_manager.h"

#include <string>

#include "opponents/ai_controller.h"
#include "platform/core/engine.h"
#include "session/level_placement.h"

namespace passline {

void OpponentPlayerManager::awake() {
  services().provide(*this);
  // One empty list per template skin, so a skin index valid for the templates is valid here too.
  for (size_t i = 0; i < OpponentPlayerTemplates.size(); ++i) OpponentPlayers.emplace_back();
}

void OpponentPlayerManager::onDestroy() {
  services().withdraw(*this);
}

AIController* OpponentPlayerManager::CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation) {
  // Both indexes are used unchecked: skin and type must be in range and the template set.
  AIController* templ = OpponentPlayerTemplates[skin].players[type].get();
  pl::GameObject& clone = cloneIntoCurrentLevel(templ->gameObject(), Position, Rotation);
  AIController* ai = clone.getComponent<AIController>();
  OpponentPlayers[skin].players.push_back(ai);
  clone.setName("Opponent ");
  return ai;
}

namespace {
void number(AIController* P, int n) {
  P->PlayerNumber = n;
  // Appends to the current name, so "Opponent " with 7 becomes "Opponent 7"; converting the same
  // clone again would add a second number.
  P->gameObject().setName(P->gameObject().name() + std::to_string(n));
}
}  // namespace

AIController* OpponentPlayerManager::ConvertIttoRunningOpponentPlayer(AIController* P, int PlayerNumber_) {
  P->running = true;
  P->GuardPlayer = false;
  P->RightDirection = false;
  number(P, PlayerNumber_);
  return P;
}

AIController* OpponentPlayerManager::ConvertIttoGuardOpponentPlayer(AIController* P, bool RightDirection_,
                                                                    int PlayerNumber_) {
  P->running = false;
  P->GuardPlayer = true;
  P->RightDirection = RightDirection_;
  P->Factor = kGuardFactor;
  P->GuardSpeed = kGuardSpeed;
  number(P, PlayerNumber_);
  return P;
}

AIController* OpponentPlayerManager::ConvertIttoGoalKeeperOpponentPlayer(AIController* P, int PlayerNumber_) {
  P->running = false;
  P->GuardPlayer = false;
  P->RightDirection = false;
  P->GoalKeeper = true;
  number(P, PlayerNumber_);
  return P;
}

}  // namespace passline
