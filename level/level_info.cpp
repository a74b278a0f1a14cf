#include "level/level_info.h"

#include "level/stadium_manager.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

namespace passline {

void LevelInfo::start() {
  SetCamFollowBall();
  if (data.showToturialImage && GameManager::instance) GameManager::instance->checkTutorialSpring(1);
}

void LevelInfo::CreateLevel() {}

void LevelInfo::SetCamFollowBall() {
  GameManager* gm = GameManager::instance;
  StadiumManager* stadium = StadiumManager::instance;
  PlayerManager* players = PlayerManager::instance;
  if (!gm || !gm->Cam || !gm->Cam->gameObject().getComponent<SmoothFollow>()) return;
  if (!stadium || !stadium->CameraTarget || !players || !players->Ball) return;
  pl::Transform& target = *stadium->CameraTarget;
  target.setParent(&players->Ball->transform(), true);
  pl::tween::pause(target.gameObject());
  pl::tween::moveLocal(target.gameObject(), pl::Vec3(0), 0.0f).setEase(pl::Ease::Linear);
  target.setLocalEulerAngles(pl::Vec3(0));
}

void LevelInfo::SetCamFollowLineDrawCameraTarget() {
  StadiumManager* stadium = StadiumManager::instance;
  if (stadium && stadium->CameraTarget && stadium->CameraTarget->gameObject().name() == "Stop") return;
  SetCamFollowBall();
}

void LevelInfo::SetCamFollowLineDrawCameraTarget(PlayerController*, float) { SetCamFollowBall(); }

}  // namespace passline
