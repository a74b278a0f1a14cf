/*
 * Makes the team's players from templates and drives the ball from kick to rest. CreatePlayer
 * clones a template, and a Convert call then gives the clone its role and number. BallMove starts
 * a coroutine that waits, walks the ball from point to point and, if it is still free at the end,
 * rolls it out and starts the separate loss check. StopMove ends both coroutines, and a new start
 * first stops its own predecessor, so at most one travel and one check run at a time.
 */
#include "passing/player_manager.h"

#include <string>

#include "audio/sound_manager.h"
#include "opponents/ball_state.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "session/game_manager.h"
#include "session/level_placement.h"

namespace passline {

void PlayerManager::awake() {
  // Registered under three types so that callers can look up just the interface they need;
  // onDestroy has to withdraw the same three.
  services().provide(*this);
  services().provide<PlayersInPlay>(*this);
  services().provide<TeamInPlay>(*this);
  InitializeEverything();
}

void PlayerManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<PlayersInPlay>(*this);
  services().withdraw<TeamInPlay>(*this);
}

pl::AudioSource* PlayerManager::carrierSound() const { return CurrentPlayer ? CurrentPlayer->AS.get() : nullptr; }
bool PlayerManager::hasBall() const { return static_cast<bool>(Ball); }
pl::AudioSource* PlayerManager::ballSound() const { return Ball ? Ball->AS.get() : nullptr; }
bool PlayerManager::powerShot() const { return Ball && Ball->nonStop; }

void PlayerManager::settleForLevelEnd() {
  // StopMove pauses the ball's tweens, so the settling tween has to start after it.
  StopMove();
  if (!Ball) return;
  BallState& ball = *Ball;
  ball.StopLaunch();  // also hands the body back to code: no gravity, kinematic
  pl::tween::moveY(ball.gameObject(), 0.01400476f, 1).setEase(pl::Ease::Linear);
}

void PlayerManager::InitializeEverything() {
  // CreatePlayer indexes Players by skin, so the templates must be filled in before this runs.
  // Groups are appended: a second call would add another full set.
  for (size_t i = 0; i < PlayerTemplates.size(); ++i) Players.emplace_back();
}

PlayerController* PlayerManager::CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation) {
  PlayerController* templ = PlayerTemplates[skin].players[type].get();
  pl::GameObject& clone = cloneIntoCurrentLevel(templ->gameObject(), Position, Rotation);
  PlayerController* p = clone.getComponent<PlayerController>();
  Players[skin].players.push_back(p);
  // The trailing space is for the Convert methods, which append the number: "Player " becomes
  // "Player 3". Converting one clone twice would append twice.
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

float PlayerManager::distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const {
  pl::Vec3 d = one - two;
  // Squared distance, without the root: (0,0,0) to (3,0,4) gives 25 where CalculateDistance gives
  // 5. Compare it only with squared limits.
  return glm::dot(d, d);
}

BallState* PlayerManager::ball() const { return Ball.get(); }

void PlayerManager::passAlongDrawnPath(float delaySeconds) {
  if (LineController* lc = service<LineController>()) BallMove(lc->linePositions, delaySeconds);
}

void PlayerManager::hideDrawnPath() {
  LineController* lc = service<LineController>();
  // Only the rendered line is emptied; linePositions keeps its points for the ball to follow.
  if (lc && lc->LR) lc->LR->setPositionCount(0);
}

float PlayerManager::CalculateDistance(pl::Vec3 one, pl::Vec3 two) const { return pl::distance(one, two); }

void PlayerManager::makebodykinematicofBall() {
  if (!Ball || !Ball->rigid) return;
  Ball->rigid->setUseGravity(false);
  Ball->rigid->setKinematic(true);
}

void PlayerManager::StopMove() {
  if (Ball) pl::tween::pause(Ball->gameObject());
  makebodykinematicofBall();
  stopSequence(BallMoveCor);
  BallMoveCor = {};
  if (Ball) Ball->Kicked = false;
  stopSequence(BallCheckForSequence);
  BallCheckForSequence = {};
}

void PlayerManager::BallMove(const std::vector<pl::Vec3>& pos, float time) {
  stopSequence(BallMoveCor);
  BallMoveCor = startSequence(DelayPlayMoveCor(&pos, time));
}

void PlayerManager::checkBallforgameover(float time) {
  stopSequence(BallCheckForSequence);
  BallCheckForSequence = startSequence(delaycheckforgameover(time));
}

pl::Sequence PlayerManager::delaycheckforgameover(float time) {
  co_await pl::wait(time);
  // The free flag is read after the wait, so a ball taken in the meantime does not lose the
  // attempt.
  if (Ball && Ball->free && service<GameManager>()) service<GameManager>()->GameOver(0, LossCause::RolledOut);
}

// The super pass uses the normal factor: a ball delivered by a super pass keeps its double pace.
int PlayerManager::stepFactor() const {
  bool super = service<LevelInPlay>() && service<LevelInPlay>()->superPass();
  int f = super ? NormalSpeedFactor : BoostSpeedFactor;
  return f > 0 ? f : 1;
}

pl::Sequence PlayerManager::DelayPlayMoveCor(const std::vector<pl::Vec3>* linePositions, float time) {
  co_await pl::wait(time);
  GameManager* gm = service<GameManager>();
  // Checked after the delay, because play may have ended or the ball gone while it ran.
  if (!gm || !gm->IsGamePlayState() || !Ball) co_return;
  const std::vector<pl::Vec3>& path = *linePositions;

  PlayerController* carrier = CurrentPlayer.get();
  if (service<SoundManager>() && carrier) {
    if (static_cast<int>(path.size()) < kHardPassPoints) service<SoundManager>()->PlayBassPassSound(carrier->AS.get());
    else service<SoundManager>()->PlayHardBallPassSound(carrier->AS.get());
  }
  if (service<LineController>() && service<LineController>()->LR) service<LineController>()->LR->setPositionCount(0);

  BallState& ball = *Ball;
  pl::GameObject& ballObject = ball.gameObject();
  pl::Transform& bt = ball.transform();
  pl::tween::pause(ballObject);
  ball.Kicked = true;
  ball.free = true;
  BallYPosition = bt.position().y;
  pl::tween::rotate(ballObject, pl::Vec3(180, 0, 0), tuning.spinSeconds, pl::RotateMode::Fast)
      .setEase(pl::Ease::Linear)
      .setLoops(-1, pl::LoopType::Incremental);
  // Detached so that moves of its old parent no longer carry the ball along.
  if (bt.parent()) bt.setParent(nullptr, true);

  // Squared to match distancebetweentwovector: 0.2 becomes 0.04. A point 0.15 away gives 0.0225
  // and is passed over without a move.
  const float arrive = minimumDistanceBetweenEachPointtoMaintain * minimumDistanceBetweenEachPointtoMaintain;
  long step = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const pl::Vec3 p = path[i];
    const pl::Vec3 target(p.x, kBallRestHeight, p.z);
    float d = distancebetweentwovector(bt.position(), target);
    while (d >= arrive) {
      if (ball.Direction) {
        ball.Direction->setPosition(bt.position());
        ball.Direction->lookAt(p);
      }
      if (ball.MyForward) ball.MyForward->transform().lookAt(p);
      // Read again for each move, so a change of carrier changes the pace in mid-pass.
      float speed = CurrentPlayer ? CurrentPlayer->movingPointSpeed : 1.0f;
      tempPos = pl::moveTowards(bt.position(), target, engine().time().deltaTime() * speed);
      bt.setPosition(tempPos);
      d = distancebetweentwovector(tempPos, target);
      tempPos.y = BallYPosition;
      bt.setPosition(tempPos);
      // Only moves whose step is a multiple of the factor wait for physics. With factor 2, move 0
      // waits, then move 1 loops straight into move 2, which waits: two moves per physics step.
      // With factor 1 every move waits.
      if (step % stepFactor() != 0) {
        ++step;
        continue;
      }
      co_await pl::nextPhysicsStep();
      ++step;
    }
  }
  pl::tween::pause(ballObject);
  ball.Kicked = false;
  // A ball taken on the way neither rolls out nor starts the loss check.
  if (!ball.free) co_return;

  float a = kRollOutSpeed;
  pl::Vec3 heading(0, 0, 1);
  if (ball.MyForward) {
    pl::Transform& f = ball.MyForward->transform();
    // Looking at a path point of another height tilts this transform; keeping only its yaw makes
    // the roll level.
    f.setEulerAngles(pl::Vec3(0, f.eulerAngles().y, 0));
    heading = f.forward();
  }
  // The speed falls by 1 unit per second each second, so from 1.25 the roll lasts about 1.25
  // seconds and covers about 0.78 units.
  while (a > 0) {
    float dt = engine().time().deltaTime();
    bt.setPosition(bt.position() + heading * (dt * a));
    a -= dt;
    bt.rotate(pl::Vec3(a * tuning.rollOutSpin, 0, 0));
    co_await pl::nextPhysicsStep();
  }
  pl::tween::pause(ballObject);
  checkBallforgameover(tuning.restLossSeconds);
}

}  // namespace passline
