/*
 * Turns a goal into camera, time and crowd effects. BallInMouth points the camera follow at the
 * net and starts the slow motion, which update then carries frame by frame through slowFor_.
 * BallInNet sets off the rest, once only, and BallFliesOn undoes the camera's turn from the values
 * watchTheNet saved.
 */
#include "shot/goal_celebration.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "passing/smooth_follow.h"
#include "platform/tween/tween.h"
#include "session/game_keys.h"
#include "session/hud_handler.h"
#include "session/game_manager.h"
#include "shot/camera_shake.h"
#include "shot/goal_net.h"

namespace passline {

// Without a GameKeys service, motion counts as not reduced.
bool GoalCelebration::motionReduced() const {
  const GameKeys* keys = service<GameKeys>();
  return keys && keys->ReducedMotion();
}

void GoalCelebration::BallInMouth() {
  watchTheNet();
  // The camera turns even with reduced motion; only the slowing is skipped, and one already
  // running is not restarted.
  if (slowFor_ >= 0 || motionReduced()) return;
  slowFor_ = 0;
  if (engine().time().timeScale > 0) engine().time().timeScale = SlowScale;
}

void GoalCelebration::watchTheNet() {
  GameManager* gm = service<GameManager>();
  if (!gm || !gm->SCam || !NetView) return;
  SmoothFollow& follow = *gm->SCam;
  // Saved before the lines below overwrite them, since BallFliesOn glides back to these.
  followedBefore_ = follow.followobject;
  distanceBefore_ = follow.distance;
  heightBefore_ = follow.height;
  follow.followobject = NetView;
  follow.ZPositionAddition = 0;
  follow.heightDamping = 1200;
  pl::GameObject& cam = follow.gameObject();
  pl::tween::value(cam, follow.distance, ViewDistance, ViewSeconds, [&follow](float v) { follow.distance = v; });
  pl::tween::value(cam, follow.height, ViewHeight, ViewSeconds, [&follow](float v) { follow.height = v; });
}

void GoalCelebration::BallFliesOn() {
  GameManager* gm = service<GameManager>();
  // An empty followedBefore_ means the camera never turned to the net, so there is nothing to give
  // back.
  if (!gm || !gm->SCam || !followedBefore_) return;
  SmoothFollow& follow = *gm->SCam;
  follow.followobject = followedBefore_;
  pl::GameObject& cam = follow.gameObject();
  pl::tween::value(cam, follow.distance, distanceBefore_, ViewSeconds, [&follow](float v) { follow.distance = v; });
  pl::tween::value(cam, follow.height, heightBefore_, ViewSeconds, [&follow](float v) { follow.height = v; });
}

void GoalCelebration::BallInNet(const pl::Vec3& point) {
  if (celebrated_) return;
  celebrated_ = true;
  if (Net) Net->Bulge(point);
  if (HudHandler* hud = service<HudHandler>()) hud->StampGoal();
  for (auto& burst : Confetti) {
    if (!burst) continue;
    burst->gameObject().setActive(true);
    burst->play();
  }
  if (service<SoundManager>()) service<SoundManager>()->PlayCrowdRoar();
  // Only the shake lies below this, so the net, confetti and roar still come with reduced motion.
  if (motionReduced()) return;
  if (GameManager* gm = service<GameManager>(); gm && gm->Cam)
    if (CameraShake* shake = gm->Cam->gameObject().getComponent<CameraShake>()) shake->Shake(ShakeSeconds, ShakeStrength);
}

// Real time, so the slow motion lasts as long whatever it slows. A paused game (time stopped)
// neither counts down nor has its time scale touched: the pause gives back the slow one.
void GoalCelebration::update() {
  if (slowFor_ < 0) return;
  pl::Time& time = engine().time();
  if (time.timeScale <= 0) return;
  slowFor_ += time.unscaledDeltaTime;
  // Stays 0 through SlowSeconds, then climbs to 1: at 1.05 s, (1.05 - 0.8) / 0.5 gives 0.5, and
  // the eased time scale is 0.3 + 0.7 * 0.5 = 0.65.
  const float back = std::clamp((slowFor_ - SlowSeconds) / RecoverSeconds, 0.0f, 1.0f);
  time.timeScale = SlowScale + (1 - SlowScale) * back * back * (3 - 2 * back);
  if (back >= 1) {
    time.timeScale = 1;
    slowFor_ = -1;
  }
}

}  // namespace passline
