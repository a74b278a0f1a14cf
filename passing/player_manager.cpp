#include "passing/player_manager.h"

#include <string>

#include "level/level_placement.h"
#include "passing/player_controller.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "shot/parabola_kick.h"

namespace passline {

PlayerManager* PlayerManager::instance = nullptr;

void PlayerManager::awake() {
  instance = this;
  InitializeEverything();
}

void PlayerManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerManager::InitializeEverything() {
  for (size_t i = 0; i < PlayerTemplates.size(); ++i) Players.emplace_back();
}

PlayerController* PlayerManager::CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation) {
  PlayerController* templ = PlayerTemplates[skin].players[type].get();
  pl::GameObject& clone = cloneIntoCurrentLevel(templ->gameObject(), Position, Rotation);
  PlayerController* p = clone.getComponent<PlayerController>();
  Players[skin].players.push_back(p);
  clone.setName("Player ");
  return p;
}

PlayerController* PlayerManager::ConvertIttoPassPlayer(PlayerController* P, bool gamestarter_, int playernumber) {
  P->PlayerNumber = playernumber;
  P->pass = true;
  P->kick = false;
  P->GameStarter = gamestarter_;
  P->FinalStagePlayer = false;
  P->gameObject().setName(P->gameObject().name() + std::to_string(playernumber));
  return P;
}

PlayerController* PlayerManager::ConvertIttoPenaltyKickPlayer(PlayerController* P, int playernumber) {
  P->GameStarter = false;
  P->PlayerNumber = playernumber;
  P->pass = false;
  P->kick = true;
  P->FinalStagePlayer = true;
  P->gameObject().setName(P->gameObject().name() + std::to_string(playernumber));
  return P;
}

void PlayerManager::StopMove() {
  if (Ball) pl::tween::pause(Ball->gameObject());
  stopSequence(BallTravelCor);
  BallTravelCor = {};
}

}  // namespace passline
