/*
 * Flies the ball through a shot and hands it back to physics. SetParabolaKick stores the shot's
 * numbers, then Launch starts Move, which samples the whole curve once and walks the ball along it
 * in short timed tweens. A ball that enters the goal leaves the curve for the net, where the
 * flight ends unless nonStop is set. Both ends of the flight go through finishFlight, which also
 * completes the level.
 */
#include "shot/parabola_kick.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/foot_calculator.h"
#include "passing/follow_foot_ball.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "rewards/currency_animation_handler.h"
#include "rewards/game_currency_handler.h"
#include "session/game_constraints.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/match_parties.h"
#include "session/ui_manager.h"
#include "shot/goal_celebration.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/goal_net.h"
#include "platform/ui/text.h"
#include "shot/shot_errors.h"

namespace passline {

namespace {

SmoothFollow* cameraFollow() {
  GameManager* gm = pl::service<GameManager>();
  if (!gm || !gm->Cam) return nullptr;
  return gm->Cam->gameObject().getComponent<SmoothFollow>();
}

pl::GameObject* firstChild(pl::Transform& t) { return t.childCount() > 0 ? &t.child(0)->gameObject() : nullptr; }

}  // namespace

void ParabolaKick::awake() {
  if (!MR) MR = gameObject().getComponent<pl::MeshRenderer>();
  if (!rigid) rigid = gameObject().getComponent<pl::Rigidbody>();
  if (!Ball) Ball = &gameObject();
  MyForward = &engine().createObject("BallForward");
  pl::GameObject& mark = engine().createObject("Follow");
  mark.setActive(false);
  mark.addComponent<FollowFootBall>();
  followMark_ = &mark;
  listPositions.reserve(96);  // the longest shot has 76 samples
}

void ParabolaKick::onDestroy() {}

void ParabolaKick::update() {
  PlayerManager* pm = service<PlayerManager>();
  if (!MyForward || !pm || !pm->Ball) return;
  MyForward->transform().setPosition(pm->Ball->transform().position());
}

void ParabolaKick::SetParabolaKick(pl::Rigidbody* rig, float movingpoints, float bouncingheight, float distance,
                                   pl::GameObject* ball) {
  rigid = rig;
  movingPoints = movingpoints;
  bouncingHeight = bouncingheight;
  Distance = distance;
  Ball = ball;
}

// The second argument is ignored. The start is read from the ball on each call, so a curve has to
// be sampled while the ball stands still; in flight the samples would start from different points.
pl::Vec3 ParabolaKick::CalculateQuadraticBezierPoint(float t, pl::Vec3, pl::Vec3 p1, pl::Vec3 p2) const {
  const pl::Vec3 P0 = Ball ? Ball->transform().position() : transform().position();
  const float u = 1 - t;
  return u * u * P0 + 2 * u * t * p1 + t * t * p2;
}

void ParabolaKick::Launch() {
  stopSequence(LaunchCor);
  LaunchCor = startSequence(Move());
}

void ParabolaKick::showClone(bool on) {
  if (MR) MR->setEnabled(!on);
  if (!BallClone) return;
  if (!on) pl::tween::pause(BallClone->gameObject());
  BallClone->gameObject().setActive(on);
}

// Cancels the flight without finishFlight, so no push is given and the level is not completed. The
// body is left kinematic and without gravity, the opposite of what BallLittlePush sets.
void ParabolaKick::StopLaunch() {
  stopSequence(LaunchCor);
  LaunchCor = {};
  showClone(false);
  if (rigid) {
    rigid->setUseGravity(false);
    rigid->setKinematic(true);
  }
}

// The best shot, with Distance 15, bouncingHeight 4 and 75 movingPoints, gives 76 points. The
// control point lies 4 above the midpoint, but the curve rises only half as far, 2 at t = 0.5. As
// that point is halfway along z, the samples are evenly spaced, here 0.2 apart. Needs Ball, which
// Move checks.
void ParabolaKick::buildCurve() {
  listPositions.clear();
  const pl::Vec3 S = Ball->transform().position();
  const pl::Vec3 E = S + pl::Vec3(0, 0, 1) * Distance;
  const pl::Vec3 M = (S + E) * 0.5f + pl::vec3::up * bouncingHeight;
  listPositions.push_back(S);
  for (int i = 1; static_cast<float>(i) <= movingPoints; ++i)
    listPositions.push_back(CalculateQuadraticBezierPoint(static_cast<float>(i) / movingPoints, S, M, E));
}

pl::Sequence ParabolaKick::Move() {
  co_await pl::wait(0);
  if (!Ball) co_return;
  SoundManager* sounds = service<SoundManager>();
  PlayerManager* pm = service<PlayerManager>();
  if (sounds) {
    if (pm && pm->CurrentPlayer) sounds->PlayPenalityKickSound(pm->CurrentPlayer->AS.get());
    sounds->PlayBallOnFire(AS.get());
  }
  if (GameManager* gm = service<GameManager>()) gm->Vibrate(gm->tuning.kickVibration);
  if (OpponentPlayerManager* opponents = service<OpponentPlayerManager>(); nonStop && opponents && opponents->goalkeeper)
    opponents->goalkeeper->DiveTheWrongWay(Ball->transform().position().x);
  // The effect is found by its place as the body's first child; BallLittlePush turns it off by the
  // same rule, so the child order matters.
  if (rigid)
    if (pl::GameObject* effect = firstChild(rigid->transform())) effect->setActive(true);

  buildCurve();

  showClone(true);
  // Each loop adds another 180 degrees to the last, so the clone keeps turning instead of snapping
  // back; at 0.25 seconds a loop that is two turns a second.
  if (BallClone)
    pl::tween::rotate(BallClone->gameObject(), pl::Vec3(180, 0, 0), tuning.cloneSpinSeconds, pl::RotateMode::Fast)
        .setEase(pl::Ease::Linear)
        .setLoops(-1, pl::LoopType::Incremental);

  if (SmoothFollow* follow = cameraFollow()) {
    if (service<PitchInPlay>() && service<PitchInPlay>()->cameraTarget()) {
      pl::Transform& target = *service<PitchInPlay>()->cameraTarget();
      // PlayerShootCameraAnimation may still be moving this target; its tweens are paused first,
      // or they would overwrite the reset pose.
      pl::tween::pause(target.gameObject());
      target.setLocalPosition(pl::Vec3(0));
      target.setLocalEulerAngles(pl::Vec3(0));
    }
    followTheShot(*follow);
  }

  // The last two samples are never flown to. With 76 points the cutoff is 74 and the last target
  // is index 73; a curve of fewer than three points gives no step at all.
  const int cutoff = static_cast<int>(listPositions.size()) - 2;
  placeBestDistanceMarker();

  // The step time shrinks on the tween's updates only: a step begun this frame keeps the old.
  pl::tween::pauseId(kStepTimeTweenId);
  if (MyForward)
    pl::tween::value(*MyForward, tuning.firstStepSeconds, tuning.lastStepSeconds, tuning.stepRampSeconds,
                     [this](float v) { LaunchSpeed = v; })
        .setEase(pl::Ease::Linear)
        .setId(kStepTimeTweenId);

  GoalInfo* goal = service<GoalManager>() ? service<GoalManager>()->Goal.get() : nullptr;
  GoalNet* net = goal ? goal->Net.get() : nullptr;
  const float radius = PlayerManager::kBallRestHeight;
  for (int i = 0; i < cutoff; ++i) {
    const pl::Vec3 from = Ball->transform().position();
    // Height and depth come from the curve, while x stays the ball's own. The first target is
    // where the ball already stands, so that step only waits.
    const pl::Vec3 target(from.x, listPositions[i].y, listPositions[i].z);
    pl::Vec3 entry;
    if (net && net->EntersMouth(from, target, radius, entry)) {
      // In under the bar: on along the curve to the line, then straight on to the back of the net
      // at the flight's pace, the moment slowed as it crosses; the net bulges where it is met.
      const float pace = pl::distance(from, target) / std::max(LaunchSpeed, 1e-3f);
      if (goal->Celebration) goal->Celebration->BallInMouth();
      // The ball's centre stops one radius short of the net, so its surface meets the net at
      // InnerZ; adding the radius back below gives the point of contact.
      const pl::Vec3 hit(entry.x, entry.y, net->InnerZ() - radius);
      const pl::Vec3 legs[2] = {entry, hit};
      for (const pl::Vec3& to : legs) {
        // The time follows from each leg's length, so both keep the pace of the interrupted step:
        // at 10 units a second, a leg of 0.5 takes 0.05 seconds.
        const float seconds = pl::distance(Ball->transform().position(), to) / std::max(pace, 1e-3f);
        pl::tween::pause(*Ball);
        pl::tween::move(*Ball, to, seconds).setEase(pl::Ease::Linear);
        co_await pl::wait(seconds);
      }
      const pl::Vec3 onNet = hit + pl::Vec3(0, 0, radius);
      if (goal->Celebration) goal->Celebration->BallInNet(onNet);
      else net->Bulge(onNet);
      if (!nonStop) {  // only a power shot goes through; any other stays in the net
        finishFlight(true);
        co_return;
      }
      // The power shot stretches the net to its full pocket and bursts it: the goal breaks and
      // the ball flies on along its curve over the distance markers, which measure the shot.
      pl::tween::move(*Ball, hit + pl::Vec3(0, 0, net->PocketDepth), net->StretchSeconds).setEase(pl::Ease::OutQuad);
      co_await pl::wait(net->StretchSeconds);
      goal->BreakGoal(0);
      if (goal->Celebration) goal->Celebration->BallFliesOn();
      // Samples the ball has already passed are skipped, or it would fly backwards. With samples
      // 0.2 apart from z = 0 and the ball at 11.1, i stops at 55 (z = 11.0) and the loop goes on
      // to 56 (11.2).
      const float z = Ball->transform().position().z;
      while (i + 1 < cutoff && listPositions[i + 1].z <= z) ++i;
      net = nullptr;  // the goal is behind it now
      continue;
    }
    pl::tween::pause(*Ball);
    pl::tween::move(*Ball, target, LaunchSpeed).setEase(pl::Ease::Linear);
    co_await pl::wait(LaunchSpeed);
  }
  finishFlight(false);
}

// The mark takes the body's pose before it is shown and before BallLittlePush lets physics move
// the body. After a ball in the net the camera keeps its present target.
void ParabolaKick::finishFlight(bool inTheNet) {
  showClone(false);
  Kicked = false;
  if (rigid && followMark_) {
    pl::GameObject& mark = *followMark_;
    mark.transform().setPosition(rigid->transform().position());
    mark.transform().setEulerAngles(rigid->transform().eulerAngles());
    // A mark already out (a second flight in one scene) takes the ball's height afresh, as a
    // new one would when it starts.
    if (mark.activeSelf()) {
      if (FollowFootBall* f = mark.getComponent<FollowFootBall>()) f->start();
    }
    mark.setActive(true);
    if (SmoothFollow* cam = cameraFollow(); cam && !inTheNet) cam->followobject = &mark.transform();
  }
  BallLittlePush();
  if (service<GameManager>()) service<GameManager>()->LevelComplete(tuning.celebrationSeconds);
  if (AS) AS->setLoop(false);
}

void ParabolaKick::followTheShot(SmoothFollow& follow) const {
  follow.rotationDamping = tuning.cameraRotationDamping;
  follow.heightDamping = tuning.cameraHeightDamping;
}

// A part spans ten points of score: with number 40 and a best of 43, the marker goes 0.3 of the
// way from StartPoint to EndPoint. If something needed is missing, or the index is out of range,
// the marker is left as it was.
void ParabolaKick::placeBestDistanceMarker() {
  PitchInPlay* stadium = service<PitchInPlay>();
  if (!stadium || !stadium->footDistanceParts() || !stadium->ballMarker() || !service<GameKeys>()) return;
  const auto& parts = *stadium->footDistanceParts();
  const int index = service<GameKeys>()->GetDistancePatchIndex();
  if (index < 0 || index >= static_cast<int>(parts.size()) || !parts[index]) return;
  pl::Transform& part = *parts[index];
  FootCalculator* marker = part.childCount() > 0 ? part.child(0)->gameObject().getComponent<FootCalculator>() : nullptr;
  if (!marker || !marker->StartPoint || !marker->EndPoint) return;
  const float best = static_cast<float>(service<GameKeys>()->GetHighestScore());
  const float z = pl::lerp(marker->StartPoint->position().z, marker->EndPoint->position().z,
                           pl::inverseLerp(marker->number, marker->number + 10, best));
  stadium->ballMarker()->setPosition(pl::Vec3(part.position().x, 0.0028f, z));
  stadium->ballMarker()->gameObject().setActive(true);
}

// The body leaves kinematic mode first, since forces do not move a kinematic body. VelocityChange
// ignores mass, so the random number acts as a speed. Without a carrier the ball is just left to
// gravity.
void ParabolaKick::BallLittlePush() {
  if (!rigid) return;
  rigid->setKinematic(false);
  rigid->setUseGravity(true);
  PlayerManager* pm = service<PlayerManager>();
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->FootBallPosition)
    rigid->addForce(pm->CurrentPlayer->FootBallPosition->forward() * engine().random().range(tuning.pushLeast, tuning.pushMost),
                    pl::ForceMode::VelocityChange);
  if (pl::GameObject* effect = firstChild(rigid->transform())) effect->setActive(false);
}

void ParabolaKick::PlayerShootCameraAnimation() {
  SmoothFollow* follow = cameraFollow();
  if (!follow) return;
  followTheShot(*follow);
  transform().setLocalEulerAngles(pl::Vec3(0));
  if (!service<PitchInPlay>() || !service<PitchInPlay>()->cameraTarget()) return;
  pl::GameObject& target = service<PitchInPlay>()->cameraTarget()->gameObject();
  // The move takes 3 seconds and the turn 1. If the flight starts sooner, Move pauses them and
  // zeroes the pose.
  pl::tween::moveLocal(target, pl::Vec3(0.064f, 0, -0.002f), 3).setEase(pl::Ease::Linear);
  pl::tween::rotateLocal(target, pl::Vec3(0, -5, 0), 1).setEase(pl::Ease::Linear);
}

void ParabolaKick::onTriggerEnter(pl::Collider& other) {
  if (other.gameObject().compareTag(Tags::Coin)) pickUpCoin(other);
}

void ParabolaKick::pickUpCoin(pl::Collider& coin) {
  pl::Transform& t = coin.transform();
  // Without a wallet the coin is not counted, yet its flight to the counter and its sound still
  // follow.
  if (GameCurrencyHandler* wallet = service<GameCurrencyHandler>()) {
    wallet->CoinAnimaton(&t);
    wallet->AddToCoins(tuning.coinsPerPickup);
  } else {
    pl::log::error(err::CoinNoWallet, "Coin pick-up: no wallet in the scene");
  }
  // One pooled coin flies from the pitch into the counter.
  if (service<CurrencyAnimationHandler>()) service<CurrencyAnimationHandler>()->CoinPickUp(&t);
  if (service<SoundManager>()) service<SoundManager>()->PlayCoinSound(coin.gameObject().getComponent<pl::AudioSource>());
}

}  // namespace passline
