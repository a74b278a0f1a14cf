/*
 * Runs one opponent in a role set by flags: a guard who sweeps sideways, a goalkeeper, or a field
 * opponent who, if running, backs off when the kicked ball comes near. Timed behaviour lives in
 * sequences whose handles are kept so that a restart or a contact can cancel them. Touching the
 * ball leads by role to a grab that clears the ball's free flag and normally ends in a reported
 * loss. The tackle is a separate chain, begun by TrytoTackleBall and continued by animation
 * events. injured, grabBall and BackToPositions shut off later decisions.
 */
#include "opponents/ai_controller.h"

#include "audio/sound_manager.h"
#include "opponents/animator_controller.h"
#include "opponents/ball_state.h"
#include "opponents/team_in_play.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "session/match_parties.h"

namespace passline {

namespace {

const pl::Vec3 kCatchHold(0, 0.0345f, 0.0303f);        // the ball in the goalkeeper's hand
const pl::Vec3 kTackleHold(0.0388f, -0.0386f, -0.0163f);  // the ball at the tackling foot
constexpr float kTackleStandHeight = 0.0251f;

BallState* theBall() {
  TeamInPlay* team = pl::service<TeamInPlay>();
  return team ? team->ball() : nullptr;
}

GameManager* game() { return pl::service<GameManager>(); }

void hideDrawnPath() {
  if (TeamInPlay* team = pl::service<TeamInPlay>()) team->hideDrawnPath();
}

// The team's movement of the ball is stopped in either case, its launch only on request: a guard's
// grab and the first tackle contact leave the launch alone.
void stopBall(bool launchToo) {
  if (TeamInPlay* team = pl::service<TeamInPlay>()) team->StopMove();
  if (BallState* ball = theBall(); ball && launchToo) ball->StopLaunch();
}

// Without a ball this is 0, which reads as very near, so a caller that acts on nearness has to
// check for the ball itself, as update does.
float ballDistance(const pl::Transform& t) {
  BallState* ball = theBall();
  if (!ball) return 0;
  return pl::distance(ball->transform().position(), t.position());
}

}  // namespace

void AIController::awake() { agent = gameObject().getComponent<pl::NavAgent>(); }

pl::Transform* AIController::bodyTransform() const {
  return AC && AC->animator ? &AC->animator->transform() : nullptr;
}

void AIController::setBodySpeed(float speed) {
  if (AC && AC->animator) AC->animator->setSpeed(speed);
}

void AIController::ChangeItoSimpleOpponentAnimator() {
  if (AC && AC->animator && SimpleOpponentAnimator) AC->animator->setAsset(SimpleOpponentAnimator);
}

void AIController::ChangeItoGoalKeeperOpponentAnimator() {
  if (AC && AC->animator && GoalKeeperOpponentAnimator) AC->animator->setAsset(GoalKeeperOpponentAnimator);
}

void AIController::ChangeItoRunningOpponentPlayerAnimator() {
  if (AC && AC->animator && RunningOpponentPlayerAnimator) AC->animator->setAsset(RunningOpponentPlayerAnimator);
}

void AIController::onEnable() {
  if (GuardPlayer || GoalKeeper) return;
  distance = ballDistance(transform());
  if (agent) agent->isStopped = true;
  if (!AC) return;
  if (distance < tuning.attackingIdleReach) AC->PlayAttackingIdle();
  else AC->PlayNormalIdleAnimation();
}

// Reads GuardPlayer, RightDirection, GoalKeeper and running, so those must be set before the call.
// A guard set up outside the main menu and play states stays still, because the move calls refuse
// to start a sweep.
void AIController::SetAIPlayer() {
  if (agent) agent->speed = engine().random().range(tuning.agentSpeedLeast, tuning.agentSpeedMost);
  if (GuardPlayer) {
    if (RightDirection) GuardPlayerRightMove(0);
    else GuardPlayerLeftMove(0);
  } else if (AC) {
    AC->PlayNormalIdleAnimation();
  }
  MyOriginalPosition = transform().position();
  if (GoalKeeper && GoalKeeperDiveColliders) GoalKeeperDiveColliders->setActive(true);
  if (GuardShirt) GuardShirt->setActive(GuardPlayer);
  if (RunnerMark) {
    RunnerMark->setActive(running);
    // Laid along the pitch, not along his facing: it points down the pitch, the way he backs off.
    RunnerMark->transform().setEulerAngles(pl::Vec3(0, 180, 0));
  }
}

void AIController::update() {
  // Once BackToPositions is set, the sequence started by backAway is in charge of him and update
  // must not interfere.
  if (injured || BackToPositions) return;
  GameManager* gm = game();
  if (!gm) return;
  if (gm->IsGameOverState() || gm->IsLevelCompleteState()) {
    if (agent) agent->isStopped = true;
    return;
  }
  if (!gm->IsGamePlayState() || GuardPlayer || GoalKeeper) return;
  if (!running) {
    if (AC) AC->PlayNormalIdleAnimation();
    return;
  }
  // After a grab or a tackle attempt he no longer reacts to the ball's distance.
  if (grabBall) return;
  BallState* ball = theBall();
  if (!ball) return;
  distance = ballDistance(transform());
  if (ball->Kicked && distance <= kBackAwayReach) backAway();
}

// The flag goes up first, so update cannot start a second retreat on the next frame. The turn
// takes zero seconds and is issued before the walk, whose steps are taken from
// transform().forward().
void AIController::backAway() {
  BackToPositions = true;
  if (AC) AC->PlayRunningAnimation();
  pl::tween::rotate(gameObject(), pl::Vec3(0, 180, 0), 0).setEase(pl::Ease::Linear);
  StartMoveForward(0);
}

// --- guard sweeps ----------------------------------------------------------------------------

void AIController::GuardPlayerLeftMove(float time) {
  // The state is tested only when a sweep starts, not during one: if play ends in mid-swing, the
  // guard finishes that swing and stops at the turn, unless a stop call comes first.
  GameManager* gm = game();
  if (!gm || !(gm->IsGamePlayState() || gm->IsMainMenuState())) {
    pl::tween::pause(gameObject());
    return;
  }
  // Only this direction's handle is stopped. The call usually comes from the end of the opposite
  // sweep, which is still running at that moment.
  stopSequence(GuardPlayerLeftMoveCor);
  GuardPlayerLeftMoveCor = startSequence(DelayGuardPlayerLeftMove(time));
}

void AIController::GuardPlayerRightMove(float time) {
  GameManager* gm = game();
  if (injured || !gm || !(gm->IsGamePlayState() || gm->IsMainMenuState())) {
    pl::tween::pause(gameObject());
    return;
  }
  stopSequence(GuardPlayerRightMoveCor);
  GuardPlayerRightMoveCor = startSequence(DelayGuardPlayerRightMove(time));
}

pl::Sequence AIController::DelayGuardPlayerLeftMove(float time) {
  co_await pl::wait(time);
  // The body is put back on the root once per round trip, so an offset it has gathered is not
  // carried into the next one.
  if (pl::Transform* body = bodyTransform()) {
    body->setLocalPosition(pl::Vec3(0));
    body->setLocalRotation(pl::kIdentity);
  }
  if (AC) AC->PlayStrafeLeftAnimation();
  pl::tween::pause(gameObject());
  // Measured from where he stands now, not from a fixed post. If Factor were 2 and
  // kSweepTurnDistance 1.5, he would turn after about 0.5.
  const pl::Vec3 target = transform().position() - pl::Vec3(Factor, 0, 0);
  float v = 0;
  for (bool more = true; more;) {
    more = sweepStep(target, v);
    co_await pl::nextPhysicsStep();
  }
  // The two sweeps call each other, which keeps the guard going back and forth until a start is
  // refused or the sequences are stopped.
  GuardPlayerRightMove(0);
}

pl::Sequence AIController::DelayGuardPlayerRightMove(float time) {
  co_await pl::wait(time);
  if (AC) AC->PlayStrafeRightAnimation();
  pl::tween::pause(gameObject());
  const pl::Vec3 target = transform().position() + pl::Vec3(Factor, 0, 0);
  // A fresh limit for each sweep, so he starts from rest after every turn.
  float v = 0;
  for (bool more = true; more;) {
    more = sweepStep(target, v);
    co_await pl::nextPhysicsStep();
  }
  GuardPlayerLeftMove(0);
}

// One physics step of a sweep: the step limit grows, so the guard accelerates from rest; the
// target lies well beyond the turn distance, so a sweep is a short swing to one side. True
// while the sweep goes on.
bool AIController::sweepStep(pl::Vec3 target, float& v) {
  // With GuardSpeed 0.5 and steps of 0.02 s the limit goes 0.01, 0.02, 0.03, so he has covered
  // 0.06 after three steps. moveTowards does not go past the target, however large the limit
  // becomes.
  v += GuardSpeed * engine().time().deltaTime();
  pl::Transform& t = transform();
  t.setPosition(pl::moveTowards(t.position(), target, v));
  return pl::distance(t.position(), target) > kSweepTurnDistance;
}

// Unlike StopGuardMovement, this leaves the object's tweens running.
void AIController::StopGuardPlayer() {
  stopSequence(GuardPlayerRightMoveCor);
  stopSequence(GuardPlayerLeftMoveCor);
}

void AIController::StopGuardMovement() {
  stopSequence(GuardPlayerLeftMoveCor);
  stopSequence(GuardPlayerRightMoveCor);
  pl::tween::pause(gameObject());
}

// --- walk-away and hide ----------------------------------------------------------------------

void AIController::StartMoveForward(float time) {
  // Stopping the earlier walk keeps two of them from moving him in the same frame.
  stopSequence(MoveForwardCor);
  MoveForwardCor = startSequence(MoveForward(time));
}

pl::Sequence AIController::MoveForward(float time) {
  co_await pl::wait(time);
  setBodySpeed(tuning.walkAwayPlayback);
  // The length is counted in frames, and the limit is included: a limit of 60 gives 61 steps. Each
  // step is scaled by the frame's time, so the distance covered depends on how long those frames
  // last.
  for (int counter = 0; counter <= kWalkAwayFrames; ++counter) {
    transform().translate(transform().forward() * (engine().time().deltaTime() * kWalkAwaySpeed));
    co_await pl::nextFrame();
  }
  // The hide has its own handle, so StopSetPlayer can cancel it alone and StopMoveForward can
  // cancel both stages.
  stopSequence(SetPlayerCor);
  SetPlayerCor = startSequence(delaySetPlayer(0));
}

pl::Sequence AIController::delaySetPlayer(float time) {
  co_await pl::wait(time);
  pl::tween::pause(gameObject());
  if (BallState* ball = theBall()) transform().lookAt(ball->transform().position());
  if (AC) AC->PlayAttackingIdle();
  // Last, once he has been turned to the ball and given his idle pose, as this takes him out of
  // the scene.
  gameObject().setActive(false);
}

void AIController::StopMoveForward() {
  stopSequence(MoveForwardCor);
  stopSequence(SetPlayerCor);
}

void AIController::StopSetPlayer() { stopSequence(SetPlayerCor); }

void AIController::PlayNormalIdleAnimation(float time) {
  stopSequence(NormalIdleCor);
  NormalIdleCor = startSequence(DelayPlayNormalIdleAnimation(time));
}

pl::Sequence AIController::DelayPlayNormalIdleAnimation(float time) {
  co_await pl::wait(time);
  if (AC) AC->PlayNormalIdleAnimation();
}

// --- contact ---------------------------------------------------------------------------------

void AIController::onTriggerEnter(pl::Collider& other) {
  GameManager* gm = game();
  // grabBall keeps one opponent from handling a second contact after he has taken the ball or
  // begun a tackle.
  if (injured || grabBall || !gm || !gm->IsGamePlayState()) return;
  pl::GameObject& go = other.gameObject();
  if (go.compareTag(Tags::FootBall)) {
    BallState* ball = theBall();
    // A ball thrown by a spring board passes over opponents, and one already held by a runner
    // cannot be taken again.
    if (!ball || ball->BallSpringLaunch || ball->OpponentGrab) return;
    if (ball->Balltrail) ball->Balltrail->setActive(false);
    // Cancels the walk-away and the hide at its end; otherwise a runner who takes the ball while
    // backing off would be switched off a moment later.
    StopMoveForward();
    LevelInPlay* lm = service<LevelInPlay>();
    // During a penalty kick a nonStop ball goes past the goalkeeper without any reaction to the
    // contact.
    const bool powerShotPasses = lm && lm->penaltyKickTime() && ball->nonStop;
    if (GoalKeeper && !powerShotPasses) GoalKeepGrab();
    // GoalKeepGrab has cleared the flag by now, so his contact ends here, as does any contact with
    // a ball somebody has already claimed.
    if (!ball->free) return;
    if (GuardPlayer) {
      GuardPlayerGrab();
    } else if (!GoalKeeper) {
      pl::tween::pause(gameObject());
      RunningPlayerGrab();
    }
  } else if (go.compareTag(Tags::Opponent)) {
    pushBack(go);
  }
}

// The world z goes to the other's local z less the push: the level sits at the origin, so
// this is a step back along z.
void AIController::pushBack(pl::GameObject& other) {
  pl::tween::pause(other);
  pl::tween::moveZ(other, other.transform().localPosition().z - kPushBack, tuning.pushBackSeconds).setEase(pl::Ease::Linear);
}

void AIController::RunningPlayerGrab() {
  if (injured) return;
  grabBall = true;
  takeBall(true);
}

void AIController::GuardPlayerGrab() { takeBall(false); }

// A running opponent's grab marks the ball as taken and stops its flight; a guard's does
// neither, but stops its own sweeps.
void AIController::takeBall(bool fieldGrab) {
  BallState* ball = theBall();
  if (!ball) return;
  // Cleared before anything else, so another opponent touching the ball in the meantime leaves it
  // alone.
  ball->free = false;
  pl::tween::pause(gameObject());
  if (!fieldGrab) StopGuardMovement();
  pl::GameObject& b = ball->gameObject();
  pl::tween::pause(b);
  FootBallPosition = FootBallPositionPass;
  hideDrawnPath();
  stopBall(fieldGrab);
  if (AC) AC->PlayKickIdleAnimation();
  pl::tween::pause(b);
  pl::Transform& bt = ball->transform();
  bt.setLocalRotation(pl::kIdentity);
  // Detached before the pull, because the tween aims at a world position and a moving parent would
  // carry the ball off. The target is read once, so the ball does not follow the foot afterwards.
  bt.setParent(nullptr, true);
  if (FootBallPosition) pl::tween::move(b, FootBallPosition->position(), tuning.pullSeconds).setEase(pl::Ease::Linear);
  bt.setRotation(pl::kIdentity);
  if (fieldGrab) ball->OpponentGrab = true;
  if (GameManager* gm = game()) {
    // The cause tells a runner's steal from a guard's grab; the delay is the same for both.
    gm->GameOver(tuning.stealLossSeconds, fieldGrab ? LossCause::RunnerSteal : LossCause::GuardGrab);
    gm->SetGameOverState();
  }
}

// Picks the dive away from the ball. With the goalkeeper at x = 0.5 and the ball at 0.8, the ball
// is on his left, so he dives right, towards −x. A ball exactly level with him also sends him
// right.
void AIController::DiveTheWrongWay(float ballX) {
  if (!GoalKeeper || !AC || grabBall) return;
  // He faces down the pitch, towards -z: his right is the world's -x.
  if (ballX >= transform().position().x)
    AC->PlayGoalKeeperRightDive();
  else
    AC->PlayGoalKeeperLeftDive();
}

void AIController::GoalKeepGrab() {
  BallState* ball = theBall();
  if (!ball) return;
  grabBall = true;
  ball->free = false;
  // A nonStop ball only knocks him over: it is neither stopped nor put in his hand, and no loss is
  // reported.
  if (ball->nonStop) {
    setBodySpeed(tuning.keeperFallPlayback);
    if (AC) AC->PlayGoalKeeperFall();
    return;
  }
  pl::GameObject& b = ball->gameObject();
  pl::tween::pause(b);
  stopBall(true);
  pl::tween::pause(gameObject());
  if (RightHand) {
    // Parented first, since the hold offset is measured from the hand. Without a hand the ball
    // stays where it was stopped, and the save still counts.
    ball->transform().setParent(RightHand.get(), true);
    ball->transform().setLocalPosition(kCatchHold);
    ball->transform().setLocalRotation(pl::kIdentity);
  }
  if (AC) AC->PlayGoalKeeperStandingGrab();
  pl::tween::pause(gameObject());
  if (GameManager* gm = game()) gm->GameOver(tuning.keeperSaveLossSeconds, LossCause::KeeperSave);
}

// --- the tackle ------------------------------------------------------------------------------

bool AIController::onAnimationEvent(std::string_view name) {
  // The strings must match the event names sent by the animation. False tells the caller that the
  // name was not one of these.
  if (name == "StopBallthroughTackle") StopBallthroughTackle();
  else if (name == "BallinTackle1AnimationStandingPosition") BallinTackle1AnimationStandingPosition();
  else if (name == "PlayAnimationEvent") PlayAnimationEvent();
  else return false;
  return true;
}

void AIController::TrytoTackleBall() {
  BallState* ball = theBall();
  if (!ball) return;
  // Claims the ball before contact: with free cleared and grabBall set, neither update nor the
  // trigger handler starts another reaction. What follows comes from the events routed by
  // onAnimationEvent.
  ball->free = false;
  grabBall = true;
  if (agent) agent->isStopped = false;
  tackle = true;
  transform().lookAt(ball->transform().position());
  setBodySpeed(tuning.tacklePlayback);
  if (AC) {
    AC->PlayTackle1Animation(true);
    // The root has already turned at once; the animated figure turns over tackleTurnSeconds.
    pl::tween::lookAt(AC->gameObject(), ball->transform().position(), tuning.tackleTurnSeconds).setEase(pl::Ease::Linear);
  }
  pl::log::debug("Tackle");
}

void AIController::StopBallthroughTackle() {
  BallState* ball = theBall();
  if (!PlayTackleAnimationEvent || !ball) return;
  const pl::Vec3 at = ball->transform().position();
  transform().lookAt(at);
  if (pl::Transform* body = bodyTransform()) body->lookAt(at);
  pl::GameObject& b = ball->gameObject();
  pl::tween::pause(b);
  hideDrawnPath();
  stopBall(false);
  pl::tween::pause(b);
  if (RightFoot) ball->transform().setParent(RightFoot.get(), true);
  pl::tween::pause(b);
  // Handles rather than raw pointers, because the tween completes later and either object may be
  // gone by then; the callback tests both.
  pl::Handle<pl::Transform> body = bodyTransform();
  pl::Handle<BallState> held = ball;
  // The ball is first drawn to its hold point in the foot's space, and only on arrival is it hung
  // under the body, keeping its world pose.
  pl::tween::moveLocal(b, kTackleHold, tuning.tackleHoldSeconds).setEase(pl::Ease::Linear).setOnComplete([held, body] {
    if (held && body) held->transform().setParent(body.get(), true);
  });
  ball->transform().setLocalRotation(pl::kIdentity);
  if (service<SoundManager>()) service<SoundManager>()->PlayBallTackleSound(AS.get());
  pl::log::debug("StopBallthroughTackle");
  ball->OpponentGrab = true;
}

void AIController::BallinTackle1AnimationStandingPosition() {
  BallState* ball = theBall();
  pl::Transform* body = bodyTransform();
  if (!PlayTackleAnimationEvent || !ball || !body) return;
  stopBall(true);
  pl::Transform& bt = ball->transform();
  // Hung under the root, so that the body's local x and z can serve directly as the ball's target;
  // the height is the fixed standing one.
  bt.setParent(&transform(), true);
  const pl::Vec3 lp = body->localPosition();
  pl::tween::moveLocal(ball->gameObject(), pl::Vec3(lp.x, kTackleStandHeight, lp.z), tuning.tackleStandSeconds).setEase(pl::Ease::Linear);
  const pl::Vec3 e = bt.eulerAngles();
  // Only the heading is taken from the body; the ball keeps its own tilt.
  bt.setEulerAngles(pl::Vec3(e.x, body->eulerAngles().y, e.z));
}

void AIController::PlayAnimationEvent() {
  BallState* ball = theBall();
  if (!PlayTackleAnimationEvent || injured || !ball) return;
  pl::log::debug("PlayAnimationEvent");
  stopBall(true);
  if (agent) agent->isStopped = true;
  // The tweens on the root and the body have to be stopped before the hierarchy is rearranged
  // below, or they would go on writing poses meant for the old parents.
  pl::tween::pause(gameObject());
  if (pl::Transform* body = bodyTransform()) pl::tween::pause(body->gameObject());
  setBodySpeed(1);
  AdjustPlayerPositionWithAnimation();
  // The adjustment above left the ball under the body, so it is released here before he turns.
  ball->transform().setParent(nullptr, true);
  // Drops the tilt taken over from the body and keeps the heading: local angles of (12, 90, 3)
  // become (0, 90, 0).
  transform().setEulerAngles(pl::Vec3(0, transform().localEulerAngles().y, 0));
  pl::tween::pause(ball->gameObject());
  pl::tween::pause(gameObject());
  pl::Handle<AnimatorController> ac = AC;
  pl::tween::lookAt(gameObject(), ball->transform().position(), tuning.tackleEndTurnSeconds)
      .setEase(pl::Ease::Linear)
      .setOnUpdate([ac] {
        // Asked for on every update of the turn, so he is idle throughout it and not only at its
        // end.
        if (ac) ac->PlayNormalIdleAnimation();
      });
  if (AdjustPositionCor) stopSequence(AdjustPositionCor);
  stopBall(true);
  if (GameManager* gm = game()) gm->GameOver(tuning.stealLossSeconds, LossCause::RunnerSteal);
}

// The root is hung under the body to take its pose, the ball is left with the body, and the
// body goes back under the root: every step keeps world poses, so nothing visibly moves.
void AIController::AdjustPlayerPositionWithAnimation() {
  pl::Transform* body = bodyTransform();
  if (!body) return;
  if (AC && AC->animator) AC->animator->setApplyRootMotion(false);
  pl::Transform& root = transform();
  // Read before the root is moved under the body, since its place in the level could not be
  // restored afterwards.
  pl::Transform* rootParent = root.parent();
  // The body must leave the root first: a transform cannot hang under its own child.
  body->setParent(nullptr, true);
  root.setParent(body, true);
  // A zero local pose puts the root exactly where the body is. With no rotation, a root at x = 1
  // whose body had drifted 0.5 ahead moves to 1.5, and the body's offset is 0 once it is back
  // under the root.
  root.setLocalPosition(pl::Vec3(0));
  root.setLocalRotation(pl::kIdentity);
  if (BallState* ball = theBall()) ball->transform().setParent(body, true);
  root.setParent(rootParent, true);
  body->setParent(&root, true);
}

void AIController::AdjustPosition(float time) {
  stopSequence(AdjustPositionCor);
  AdjustPositionCor = startSequence(AdjustPositionSequence(time));
}

pl::Sequence AIController::AdjustPositionSequence(float time) {
  co_await pl::wait(time);
  distance = ballDistance(transform());
  if (AC) AC->PlayRunningAnimation();
  // Closes in on the ball's current position, so a moving ball is followed. From 2 away, with a
  // reach of 0.5, a speed of 3 and steps of 0.02 s, he gains 0.06 a step and needs about 25 steps
  // for a ball at rest.
  while (distance > tuning.closeInReach) {
    BallState* ball = theBall();
    if (!ball) co_return;
    transform().setPosition(
        pl::moveTowards(transform().position(), ball->transform().position(), tuning.closeInSpeed * engine().time().deltaTime()));
    distance = ballDistance(transform());
    co_await pl::nextPhysicsStep();
  }
  if (AC) AC->PlayAttackingIdle();
}

float AIController::distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const {
  // The result is the squared distance: points 3 apart in x and 4 in y give 25, not 5. Compare it
  // with squared limits.
  const pl::Vec3 d = one - two;
  return glm::dot(d, d);
}

// --- visibility ------------------------------------------------------------------------------

void AIController::onBecameVisible() {
  if (Playermesh) Playermesh->setActive(true);
}

void AIController::onBecameInvisible() {
  if (Playermesh) Playermesh->setActive(false);
}

}  // namespace passline
