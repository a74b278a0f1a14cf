#include "passing/ball_spring_trigger.h"

#include "audio/sound_manager.h"
#include "opponents/ball_state.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "session/match_parties.h"

namespace passline {

namespace {

BallState* theBall() {
  PlayerManager* pm = pl::service<PlayerManager>();
  return pm ? pm->Ball.get() : nullptr;
}

LevelInPlay* currentLevel() { return pl::service<LevelInPlay>(); }

}  // namespace

void BallSpringTrigger::onEnable() {
  // Both are filled in play: room for the whole arc and for every collider the world can hold
  // (colliders that join after this board, later in the level's build, count too).
  arc_.reserve(kArcPositions);
  if (pl::PhysicsWorld* physics = engine().system<pl::PhysicsWorld>()) nearby_.reserve(physics->colliderCapacity());
  LevelInPlay* level = currentLevel();
  if (!level || !level->showsTutorialImage() || !SpringTransform) return;
  pl::GameObject& top = SpringTransform->gameObject();
  pl::tween::pause(top);
  pl::tween::moveLocalY(top, 0, 0);
  pl::tween::moveLocalY(top, height, tuning.popSeconds).setEase(pl::Ease::Linear).setLoops(-1, pl::LoopType::Yoyo);
}

void BallSpringTrigger::pop() {
  if (!SpringTransform) return;
  pl::GameObject& top = SpringTransform->gameObject();
  pl::tween::pause(top);
  pl::tween::moveLocalY(top, 0, 0);
  pl::tween::moveLocalY(top, height, tuning.popSeconds).setEase(pl::Ease::Linear);
}

void BallSpringTrigger::onTriggerStay(pl::Collider& other) {
  if (stop || !other.gameObject().compareTag(Tags::FootBall)) return;
  stop = true;
  BallState* ball = theBall();
  if (ball && ball->ReceivedPlayer) ball->ReceivedPlayer->StopPlayerReceiveBall();
  // Another board's pass still under way ends first, so that its ending does not undo this
  // board's hold on the camera.
  LevelInPlay* lm = service<LevelInPlay>();
  if (lm && lm->springPassRunning()) lm->StopSpringBallPass();
  pl::Transform* target = pickReceiver();
  if (!lm) return;
  lm->takeSpringPass(*this);
  if (target) lm->setSpringPassSequence(PassBall(target));
}

// A team player lies ahead when the way from him back to the board points against the
// board's forward direction, more than 90 degrees from it. The sign of the dot product
// decides that exactly, so a player square beside the board is never taken for one ahead.
pl::Transform* BallSpringTrigger::pickReceiver() {
  pl::Transform* target = nullptr;
  pl::PhysicsWorld* physics = engine().system<pl::PhysicsWorld>();
  if (!physics) return nullptr;
  const pl::Vec3 here = transform().position();
  physics->overlapSphere(here, kReach, pl::LayerMask::everything(), nearby_);
  float best = 100000000.0f;
  for (pl::Collider* c : nearby_) {
    pl::GameObject& go = c->gameObject();
    if (!go.compareTag(Tags::Player) || go.name() == kSkippedName) continue;
    const float d = pl::distance(go.transform().position(), here);
    if (!(d < best)) continue;
    if (!(glm::dot(transform().forward(), here - go.transform().position()) < 0)) continue;
    target = &go.transform();
    pop();
    if (PitchInPlay* pitch = service<PitchInPlay>(); pitch && pitch->cameraTarget())
      pitch->cameraTarget()->gameObject().setName("Stop");
    if (LevelInPlay* level = currentLevel()) level->followPlayerWithCamera(go.getComponent<PlayerController>(), 0);
    best = d;
  }
  return target;
}

pl::Vec3 BallSpringTrigger::CalculateQuadraticBezierPoint(float t, pl::Vec3, pl::Vec3 p1, pl::Vec3 p2) const {
  const pl::Vec3 P0 = transform().position();
  const float u = 1 - t;
  return u * u * P0 + 2 * u * t * p1 + t * t * p2;
}

pl::SequenceHandle BallSpringTrigger::PassBall(pl::Transform* t) { return startSequence(passSequence(t)); }

pl::Sequence BallSpringTrigger::passSequence(pl::Handle<pl::Transform> t) {
  BallState* ball = theBall();
  PlayerManager* pm = service<PlayerManager>();
  if (!ball || !pm || !t) co_return;
  if (ball->ReceivedPlayer) ball->ReceivedPlayer->StopPlayerReceiveBall();
  if (LevelInPlay* level = currentLevel()) level->followBallWithCamera();
  pm->StopMove();
  ball->StopLaunch();
  pl::tween::pause(ball->gameObject());

  const pl::Vec3 P0 = transform().position(), P2 = t->position();
  const pl::Vec3 P1 = (P0 + P2) * 0.5f + pl::Vec3(0, kArcRise, 0);
  arc_.clear();
  arc_.push_back(ball->transform().position());
  for (int j = 1; j < kArcPositions; ++j)
    arc_.push_back(CalculateQuadraticBezierPoint(static_cast<float>(j) / (kArcPositions - 1), P0, P1, P2));

  if (ball->Balltrail) ball->Balltrail->setActive(true);
  if (service<SoundManager>()) service<SoundManager>()->PlayBallOnFire(ball->AS.get());
  ball->BallSpringLaunch = true;
  pl::tween::scale(gameObject(), pl::Vec3(0), tuning.shrinkSeconds).setEase(pl::Ease::Linear);

  // From the 29th position on, a team player may receive the ball (and so end this pass).
  for (int i = 0; i < kArcPositions; ++i) {
    BallState* b = theBall();
    if (!b) co_return;
    if (i >= kArcPositions / 2) b->BallSpringLaunch = false;
    b->transform().setPosition(arc_[i] + pl::Vec3(0, 0, kArcShiftZ));
    co_await pl::nextPhysicsStep();
  }

  ball = theBall();
  if (!ball) co_return;
  if (ball->AS) ball->AS->setClip(nullptr);
  if (ball->Balltrail) ball->Balltrail->setActive(false);
  PitchInPlay* stadium = service<PitchInPlay>();
  GameManager* gm = service<GameManager>();
  if (stadium && stadium->cameraTarget()) {
    if (gm && gm->SCam) gm->SCam->SetFollowObject(stadium->cameraTarget());
    stadium->cameraTarget()->gameObject().setName("CameraTarget");
  }
  if (!t) co_return;
  PlayerController* receiver = t->gameObject().getComponent<PlayerController>();
  if (receiver && !receiver->kick)
    if (LevelInPlay* level = currentLevel()) level->followPlayerWithCamera(receiver, tuning.receiverCameraSeconds);
}

}  // namespace passline
