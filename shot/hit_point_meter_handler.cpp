/*
 * Runs the shot meter from start to stop and turns the stopped pointer into a shot.
 * HitPointActivation places the meter, reads the path and starts an endless sweep; StopSlider ends
 * it, measures the pointer's offset, has Outcome turn that into numbers and hands them to the
 * ball's ParabolaKick. The ball is only prepared here: the carrier's kick animation is started,
 * while the flight itself waits for the ball's Launch.
 */
#include "shot/hit_point_meter_handler.h"

#include "audio/sound_manager.h"
#include "opponents/animator_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene_call.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "rewards/game_currency_handler.h"
#include "session/match_parties.h"
#include "shot/parabola_kick.h"

namespace passline {

namespace {
constexpr int kSliderResolution = 10;  // samples a segment that measure the slider's curve
}  // namespace

void HitPointMeterHandler::awake() {
  services().provide(*this);
  // Registered under a second type as well, so onDestroy has to withdraw both.
  services().provide<ShotMeterStart>(*this);
  SliderVector3Array.reserve(SliderPath.size());
  // The slider's sweep starts in play: its path's room is taken now, with the level.
  if (auto* tweens = engine().system<pl::TweenManager>()) tweens->reservePaths(1, SliderPath.size(), kSliderResolution);
}

void HitPointMeterHandler::onDestroy() {
  services().withdraw(*this);
  services().withdraw<ShotMeterStart>(*this);
}

void HitPointMeterHandler::HitPointActivation(pl::Transform*) {
  if (PointerMesh) PointerMesh->gameObject().setActive(true);
  if (HitPointParent) {
    HitPointParent->setActive(true);
    placeOnLastPitchPiece();
  }
  SliderVector3Array.clear();
  // These are world positions, so they are read after the meter is placed; taken earlier, points
  // that move with HitPointParent would give the path of its old pose.
  for (auto& point : SliderPath)
    if (point) SliderVector3Array.push_back(point->position());
  if (SliderStopBtn) SliderStopBtn->setActive(true);
  if (service<SoundManager>()) service<SoundManager>()->PlayMeterSound();
  PlaySlider();
}

// The spot's local pose is applied while the meter hangs under the piece, so it counts in the
// piece's space; the last setParent then brings the meter back under this object with its world
// pose kept. Expects HitPointParent to be set. Without a last piece the meter stays where it is.
void HitPointMeterHandler::placeOnLastPitchPiece() {
  LevelInPlay* level = service<LevelInPlay>();
  pl::Transform* last = level ? level->lastPitchPiece() : nullptr;
  if (!last) return;
  pl::Transform& t = HitPointParent->transform();
  t.setParent(last, true);
  if (pl::Transform* spot = level->lastPitchPieceHitPoint()) {
    t.setLocalPosition(spot->localPosition());
    t.setLocalEulerAngles(spot->localEulerAngles());
  }
  t.setParent(&transform(), true);
}

void HitPointMeterHandler::PlaySlider() {
  if (!Slider || SliderVector3Array.empty()) return;
  Slider->setPosition(SliderVector3Array.front());
  pl::tween::path(Slider->gameObject(), SliderVector3Array, speed, kSliderResolution)
      .setEase(EaseType)
      .setLoops(-1, pl::LoopType::Restart);
}

// With the default scores, d = 0.03 gives m = 0.25, p = 7 (7.5 cut down), hitPoint 17, bounce
// 3.25, distance 11.5 and 21 coins. A power shot needs a hitPoint of 12, so d up to about 0.096.
ShotOutcome HitPointMeterHandler::Outcome(float d) const {
  ShotOutcome o;
  o.m = pl::inverseLerp(0, kMeterReach, d);
  o.p = static_cast<int>(pl::lerp(10, 0, o.m));
  o.hitPoint = static_cast<float>(static_cast<int>(pl::lerp(HitPoint, MinimumHitPoint, o.m)));
  o.bounce = pl::lerp(4, 1, o.m);
  o.distance = pl::lerp(15, 1, o.m);
  o.points = pl::lerp(25, 75, pl::inverseLerp(0, 10, static_cast<float>(o.p)));
  o.coins = static_cast<int>(pl::lerp(25, 10, o.m));
  o.powerShot = o.hitPoint >= 0.6f * HitPoint;
  return o;
}

void HitPointMeterHandler::StopSlider() {
  if (SliderStopBtn) SliderStopBtn->setActive(false);
  if (service<SoundManager>()) service<SoundManager>()->PlayMeterStopSound();
  if (Slider) pl::tween::pause(Slider->gameObject());
  // Without a pointer or a centre the stop counts as one at the edge, which gives the weakest
  // shot.
  float d = kMeterReach;
  if (Slider && CenterPoint) d = pl::distance(CenterPoint->localPosition(), Slider->localPosition());
  const ShotOutcome o = Outcome(d);
  HitPointtogive = o.hitPoint;

  PlayerManager* pm = service<PlayerManager>();
  ParabolaKick* ball = pm && pm->Ball ? pm->Ball->gameObject().getComponent<ParabolaKick>() : nullptr;
  if (!ball) return;
  if (ball->Balltrail) ball->Balltrail->setActive(false);
  if (o.powerShot) {
    if (GameCurrencyHandler* wallet = service<GameCurrencyHandler>()) {
      wallet->AddToCoins(o.coins);
      wallet->Update_();  // the HUD's counter shows the shot's coins at once
    }
    ball->nonStop = true;
    if (ball->Balltrail) ball->Balltrail->setActive(true);
  }
  // A p of 2 or less flies flat. At d = 0.09, p is 2 and hitPoint 12, so even a power shot can go
  // without a rise.
  ball->SetParabolaKick(ball->gameObject().getComponent<pl::Rigidbody>(), o.points, o.p > 2 ? o.bounce : 0,
                        o.distance, &ball->gameObject());
  PlayerController* carrier = pm->CurrentPlayer.get();
  if (!carrier || !carrier->AC) return;
  if (carrier->AC->animator) carrier->AC->animator->transform().setLocalEulerAngles(pl::Vec3(0));
  carrier->AC->PlayBallPenaltyKickAnimation();
}

const pl::MethodTable* HitPointMeterHandler::sceneMethods() const {
  static const pl::MethodTable table("HitPointMeterHandler", {PL_SCENE_METHOD(HitPointMeterHandler, StopSlider)});
  return &table;
}

}  // namespace passline
