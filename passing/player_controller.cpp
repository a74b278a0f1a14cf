/*
 * Runs a player's part in the attack, from the ball entering his trigger to the kick. The trigger
 * stops the ball, settles the super pass and starts a reception sequence, which makes him the
 * carrier, draws the ball to his foot and starts two timers: one sets the ball down, the other
 * unlocks drawing. A shooter gets the shot camera and meter instead of a new path. The ball, the
 * current carrier and the sequence handles are shared between these steps, so whatever interrupts
 * a reception must stop the pending sequences before it moves the ball.
 */
#include "passing/player_controller.h"

#include "opponents/animator_controller.h"
#include "opponents/ball_state.h"
#include "opponents/hurdles_handler.h"
#include "passing/line_controller.h"
#include "passing/player_manager.h"
#include "passing/shot_stage.h"
#include "passing/smooth_follow.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "session/match_parties.h"
#include "session/ui_manager.h"

namespace passline {

namespace {

const pl::Vec3 kPassFootHold(0, -0.029f, 0.058f);
const pl::Vec3 kKickFootHold(0.006651461f, 0.024f, 0.054f);

// Looked up anew at each use, because sequences and tween callbacks resume later, when the manager
// or the ball may be gone.
BallState* theBall() {
  PlayerManager* pm = pl::service<PlayerManager>();
  return pm ? pm->Ball.get() : nullptr;
}

void setActive(pl::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

}  // namespace

void PlayerController::awake() {
  // The ball is parented to the foot (or the kicking body) and then to the player in play.
  if (RightFoot) RightFoot->reserveChildren(1);
  if (AC) AC->transform().reserveChildren(1);
  transform().reserveChildren(1);
}

void PlayerController::onEnable() {
  if (!AC) return;
  if (GameStarter) AC->PlayKickIdleAnimation();
  else AC->PlayNormalIdleAnimation();
}

void PlayerController::onBecameVisible() {
  // Without the OutOfShot test, a team-mate hidden for the shot would reappear as soon as the
  // camera caught him.
  if (Playermesh && !OutOfShot) Playermesh->setActive(true);
}

void PlayerController::ClearTheShot() {
  PlayerManager* pm = service<PlayerManager>();
  if (!pm) return;
  for (PlayersList& group : pm->Players)
    for (auto& mate : group.players) {
      if (!mate || mate.get() == this) continue;
      // The flag has to go with the hidden mesh, since onBecameVisible would otherwise switch the
      // mesh back on.
      mate->OutOfShot = true;
      if (mate->Playermesh) mate->Playermesh->setActive(false);
    }
}

void PlayerController::onBecameInvisible() {
  if (Playermesh) Playermesh->setActive(false);
}

void PlayerController::onTriggerEnter(pl::Collider& other) {
  if (!other.gameObject().compareTag(Tags::FootBall)) return;
  GameManager* gm = service<GameManager>();
  PlayerManager* pm = service<PlayerManager>();
  BallState* ball = theBall();
  if (!gm || !gm->IsGamePlayState() || !pm || !ball) return;
  // The current carrier is skipped because the ball rests near him and would otherwise start a
  // second reception. A ball launched by a spring or grabbed by an opponent is not his to take.
  if (ball->BallSpringLaunch || ball->OpponentGrab || pm->CurrentPlayer.get() == this) return;

  if (LineController* lc = service<LineController>()) {
    // The ball's travel reads this list, so the finished path is emptied along with stopping the
    // move.
    lc->linePositions.clear();
    if (lc->LR) lc->LR->setPositionCount(0);
  }
  pm->StopMove();
  ball->StopLaunch();
  pl::tween::pause(ball->gameObject());

  LevelInPlay* lm = service<LevelInPlay>();
  // Read before the reset below: the finished pass decides the speed factor and the effects, then
  // the count returns to zero so that near misses count afresh for the next pass.
  const bool super = lm && lm->superPass();
  pm->NormalSpeedFactor = super ? 2 : 1;
  pm->BoostSpeedFactor = 2;
  if (service<UIManager>() && service<UIManager>()->GamePlayNearMissText)
    service<UIManager>()->GamePlayNearMissText->gameObject().setActive(super);
  setActive(ball->Balltrail.get(), super);
  setActive(ball->FireParticle.get(), super);
  if (lm) {
    lm->setSuperPassCount(0);
    lm->setSuperPass(false);
  }
  OffAllHurdles();
  ball->ReceivedPlayer = this;
  PlayerReceiveBall();
}

void PlayerController::PlayerReceiveBall() {
  stopSequence(PlayerReceiveBallCor);
  PlayerReceiveBallCor = startSequence(delayPlayerReceiveBall());
}

void PlayerController::StopPlayerReceiveBall() {
  stopSequence(PlayerReceiveBallCor);
  stopSequence(PlaceBallCor);
  stopSequence(OnoffDoneDrawingCor);
  // Pausing the ball's tween also keeps its completion callback from parenting the ball to this
  // player again after it has been released.
  if (BallState* ball = theBall()) {
    pl::tween::pause(ball->gameObject());
    ball->transform().setParent(nullptr, true);
  }
}

pl::Sequence PlayerController::delayPlayerReceiveBall() {
  co_await pl::wait(0);
  PlayerManager* pm = service<PlayerManager>();
  BallState* ball = theBall();
  if (!pm || !ball) co_return;
  // The goal is armed before the ball is brought to the foot, so it is already waiting when the
  // shot meter opens.
  if (FinalStagePlayer) armGoalForShot();
  ball->free = false;
  if (AC) AC->PlayKickIdleAnimation();
  pl::tween::pause(ball->gameObject());
  FootBallPosition = pass ? FootBallPositionPass : FootBallPositionKick;
  if (service<LineController>() && service<LineController>()->LR) service<LineController>()->LR->setPositionCount(0);
  // The stops are repeated here because a reception can also be started through PlayerReceiveBall,
  // without the trigger having stopped the ball.
  pm->StopMove();
  ball->StopLaunch();
  pl::tween::pause(ball->gameObject());
  // Must precede the set-down, which takes its spot from the current carrier; from here on this
  // player's trigger also ignores the ball.
  pm->CurrentPlayer = this;
  if (service<LevelInPlay>()) service<LevelInPlay>()->StopSpringBallPass();

  takeBallToFoot();
  ball->transform().setLocalEulerAngles(pl::Vec3(0));
  pl::tween::pause(gameObject());
  // The turn starts when the ball reaches the foot. With the default timings it runs from 0.25 to
  // 0.5 seconds, ending before the set-down at 0.65.
  pl::tween::rotate(gameObject(), pl::Vec3(0), tuning.toFootSeconds, pl::RotateMode::Fast)
      .setEase(pl::Ease::InOutQuad)
      .setDelay(tuning.toFootSeconds);

  GameManager* gm = service<GameManager>();
  if (!pass && gm && gm->SCam) {
    SmoothFollow& follow = *gm->SCam;
    follow.distance = tuning.shotCameraDistance;
    follow.height = tuning.shotCameraHeight;
    follow.rotationDamping = tuning.shotCameraRotationDamping;
    follow.heightDamping = tuning.shotCameraHeightDamping;
    follow.ZPositionAddition = tuning.shotCameraZAddition;
  }
  // Both timers count from this moment. By default drawing unlocks at 0.25 seconds, the set-down
  // starts at 0.65 and the ball comes to rest at 1.15.
  PlaceBall(tuning.setDownSeconds);
  OnoffDoneDrawing(tuning.unlockDrawingSeconds);
  LevelInPlay* lm = service<LevelInPlay>();
  if (pass) {
    if (lm) lm->followLineDrawCamera();
  } else {
    // This flag stops LineController from reading the finger and NearMissDetector from counting
    // the shot as a near miss.
    if (lm) lm->setPenaltyKickTime(true);
    ClearTheShot();
    if (service<ShotMeterStart>()) service<ShotMeterStart>()->HitPointActivation(&transform());
  }
}

void PlayerController::takeBallToFoot() {
  BallState* ball = theBall();
  pl::Transform* holder = pass ? RightFoot.get() : (AC ? &AC->transform() : nullptr);
  if (!ball || !holder) return;
  // Parented before the tween, because the hold offsets are local to the foot or to the kicking
  // body.
  ball->transform().setParent(holder, true);
  pl::tween::moveLocal(ball->gameObject(), pass ? kPassFootHold : kKickFootHold, tuning.toFootSeconds)
      .setEase(pl::Ease::InOutQuad)
      .setOnComplete([this] {
        // Handing the ball from the foot to the player lets it follow his turn without swinging
        // with the foot's animation.
        if (BallState* b = theBall()) b->transform().setParent(&transform(), true);
      });
}

void PlayerController::PlaceBall(float time) {
  stopSequence(PlaceBallCor);
  PlaceBallCor = startSequence(DelayPlaceBall(time));
}

pl::Sequence PlayerController::DelayPlaceBall(float time) {
  co_await pl::wait(time);
  PlayerManager* pm = service<PlayerManager>();
  BallState* ball = theBall();
  if (!pm || !ball) co_return;
  pm->StopMove();
  ball->StopLaunch();
  pl::tween::pause(ball->gameObject());
  // Freed from the player first, so that the move to the spot below is not disturbed by his own
  // movement.
  ball->transform().setParent(nullptr, true);
  PlayerController* carrier = pm->CurrentPlayer.get();
  if (carrier && carrier->FootBallPosition) {
    pl::Transform& spot = *carrier->FootBallPosition;
    // The spot is detached too, and stays so; its position no longer depends on the player's turn.
    spot.setParent(nullptr, true);
    pl::Vec3 p = spot.position();
    pl::tween::move(ball->gameObject(), pl::Vec3(p.x, PlayerManager::kBallRestHeight, p.z), tuning.setDownMoveSeconds)
        .setEase(pl::Ease::InOutQuad);
  }
  ball->transform().setEulerAngles(pl::Vec3(0));
}

void PlayerController::OnoffDoneDrawing(float time) {
  stopSequence(OnoffDoneDrawingCor);
  OnoffDoneDrawingCor = startSequence(DelayOnoffDoneDrawing(time));
}

pl::Sequence PlayerController::DelayOnoffDoneDrawing(float time) {
  co_await pl::wait(time);
  // Accepting a path locked drawing, and only a pass player unlocks it here; for the shooter the
  // lock is left as it is.
  if (pass && service<LineController>()) service<LineController>()->DoneDrawing = false;
}

void PlayerController::armGoalForShot() {
  if (GoalForShot* goal = service<GoalForShot>()) goal->armGoalForShot();
}

void PlayerController::OffAllHurdles() {
  // Inactive hurdles are passed over, as the level uses only those it has switched on.
  for (auto& h : Hurdles)
    if (h && h->gameObject().activeSelf()) OffwithAnimation(h.get(), 0);
}

void PlayerController::OffwithAnimation(HurdlesHandler* Hurdle, float time) {
  // No handle is kept, so several hurdles can retract side by side and a later call does not
  // cancel an earlier one.
  if (Hurdle) startSequence(DelayOffwithAnimation(Hurdle, time));
}

// The hurdle is held by handle rather than by raw pointer because it may be destroyed during the
// wait, hence the test on resuming.
pl::Sequence PlayerController::DelayOffwithAnimation(pl::Handle<HurdlesHandler> Hurdle, float time) {
  co_await pl::wait(time);
  if (!Hurdle) co_return;
  Hurdle->setEnabled(false);
  pl::GameObject* part = Hurdle->ObjtoAnimate.get();
  if (!part) co_return;
  // With no parent, local height equals world height, so the target of -10 lies well under the
  // pitch wherever the hurdle stood.
  part->transform().setParent(nullptr, true);
  pl::tween::pause(*part);
  // Up out of the bar's way first, then down under the pitch out of sight.
  const float sink = tuning.hurdleSinkSeconds;
  pl::tween::moveLocalY(*part, tuning.hurdleLift, tuning.hurdleLiftSeconds)
      .setEase(pl::Ease::Linear)
      .setOnComplete([part = pl::Handle<pl::GameObject>(part), sink] {
        if (part) pl::tween::moveLocalY(*part, -10, sink).setEase(pl::Ease::Linear);
      });
}

// Switches every hurdle at once, without the lift and sink that OffAllHurdles plays.
void PlayerController::OnOffHurdlers(bool value) {
  for (auto& h : Hurdles)
    if (h) h->gameObject().setActive(value);
}

void PlayerController::PlayAnimationEvent() {
  // A pass drawn as soon as drawing returns, or a meter stopped quickly, kicks the ball before
  // it is set down; the pending set-down would otherwise stop the travel or the shot the kick
  // starts and leave the level without an end. The ball leaves from the foot instead.
  stopSequence(PlaceBallCor);
  if (AC) AC->KickIt();
}

}  // namespace passline
