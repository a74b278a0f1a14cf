#include "passing/player_manager.h"

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "shot/parabola_kick.h"

namespace passline {

PlayerManager* PlayerManager::instance = nullptr;

void PlayerManager::awake() { instance = this; }

void PlayerManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerManager::StopMove() {
  if (Ball) pl::tween::pause(Ball->gameObject());
  stopSequence(BallTravelCor);
  BallTravelCor = {};
}

}  // namespace passline
