#include "passing/line_controller.h"

#include "opponents/animator_controller.h"
#include "audio/sound_manager.h"
#include "passing/path_refusal_marker.h"
#include "passing/path_snap.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/wrong_path_detector.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "session/game_manager.h"
#include "session/match_parties.h"

namespace passline {

void LineController::awake() { services().provide(*this); }

void LineController::start() {
  // A long drag stays within this many points, so drawing does not allocate.
  linePositions.resize(kReservedPoints);
  if (LR) {
    LR->setPositions(linePositions);  // the line keeps the room when it is emptied
    LR->setPositionCount(0);
  }
  linePositions.clear();
  snapHits_.reserve(PathSnap::kReservedHits);
}

void LineController::onDestroy() {
  services().withdraw(*this);
}

void LineController::ResetLineController() {
  DoneDrawing = false;
  goAhead = false;
}

float LineController::distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const {
  pl::Vec3 d = one - two;
  // This is the squared distance, without a root, so limits must be squared too: a spacing of 0.2
  // is tested as 0.04.
  return glm::dot(d, d);
}

void LineController::ChangeDirection(float x, float z) {
  pos.x = x;
  pos.z = z;
}

void LineController::update() {
  if (service<LevelInPlay>() && service<LevelInPlay>()->penaltyKickTime()) return;
  if (DoneDrawing) return;
  const pl::Input& in = engine().input();
  // A press that a button took belongs to the interface, not to the pitch.
  if (in.consumedByUi()) return;
  if (in.pressedThisFrame()) press();
  else if (in.held()) hold();
  if (in.releasedThisFrame() && !in.held()) EnemyDetector(0);
}

bool LineController::castFromPointer() {
  GameManager* gm = service<GameManager>();
  if (!gm || !gm->Cam) return false;
  pl::PhysicsWorld* physics = engine().system<pl::PhysicsWorld>();
  if (!physics) return false;
  pl::Ray ray = gm->Cam->screenPointToRay(engine().input().position());
  std::optional<pl::RaycastHit> h = physics->raycast(ray, pl::kUnlimitedDistance, Layer);
  if (!h) return false;
  hit = *h;
  return true;
}

void LineController::press() {
  if (LR) {
    LR->setPositionCount(0);
    LR->setSharedMaterial(LineDrawMat);
  }
  linePositions.clear();
  pressOnPitch_ = false;
  if (!castFromPointer()) return;
  pressOnPitch_ = true;
  if (WrongPathDetector) {
    WrongPathDetector->NowDetect = true;
    WrongPathDetector->wrongPath = true;
    WrongPathDetector->Blocked = false;
  }
  const pl::Vec3 h = hit.point;
  pos = lastpos = pl::Vec3(h.x, lineHeight, h.z);
  goAhead = true;
  PlayerManager* pm = service<PlayerManager>();
  if (pm && pm->CurrentPlayer) {
    pl::Vec3 carrier = pm->CurrentPlayer->transform().position();
    if (pl::distance(pl::Vec3(h.x, carrier.y, h.z), carrier) > kPressReach) {
      tryagain = true;
      return;
    }
  }
  tryagain = false;
  append();
}

void LineController::hold() {
  if (!goAhead || tryagain) return;
  if (!castFromPointer()) return;
  // `pos` follows the finger even when the point is then rejected as too close; `lastpos` moves
  // only with an accepted point, so slow drags still add up to a full spacing.
  pos = hit.point;
  // The raw hit's height takes part in the spacing test, as the point is stored flat after.
  if (!(distancebetweentwovector(hit.point, lastpos) > minimumLineDistance * minimumLineDistance)) return;
  pos.y = lineHeight;
  lastpos = pos;
  append();
}

void LineController::append() {
  // A path keeps at most the points it has room for: past that its last point follows the
  // finger, so rubbing the screen for long neither grows the line without end nor loses the
  // pass's end, where the finger lifts.
  if (linePositions.size() >= static_cast<size_t>(kReservedPoints))
    linePositions.back() = pos;
  else
    linePositions.push_back(pos);
  if (LR) LR->setPositions(linePositions);
  if (TrailParticle) TrailParticle->setLocalPosition(pos);
  if (WrongPathDetector) WrongPathDetector->transform().setPosition(pos);
  if (service<SoundManager>()) service<SoundManager>()->PlayDrawTick(static_cast<int>(linePositions.size()));
}

void LineController::EnemyDetector(float time) {
  stopSequence(EnemyDetectorCor);
  EnemyDetectorCor = startSequence(DelayEnemyDetector(time));
}

pl::Sequence LineController::DelayEnemyDetector(float time) {
  co_await pl::wait(time);
  if (WrongPathDetector && WrongPathDetector->IsWrongPass() && !snapToTeamMate()) refuse();
  else fingerUp();
  if (WrongPathDetector) {
    WrongPathDetector->reSetWrongPass(true);
    WrongPathDetector->NowDetect = false;
  }
}

bool LineController::snapToTeamMate() {
  if (tryagain || !WrongPathDetector || WrongPathDetector->Blocked || linePositions.empty()) return false;
  // A finger lifted while the game stands still (paused) makes no pass, carried on or not.
  GameManager* gm = service<GameManager>();
  if (!gm || !gm->IsGamePlayState() || engine().time().timeScale <= 0) return false;
  PlayerManager* pm = service<PlayerManager>();
  PlayerController* mate = PathSnap::target(engine(), linePositions, pm ? pm->CurrentPlayer.get() : nullptr, snapHits_);
  if (!mate) return false;
  PathSnap::extend(linePositions, mate->transform().position(), minimumLineDistance, lineHeight, kReservedPoints);
  pos = lastpos = linePositions.back();
  if (LR) LR->setPositions(linePositions);
  if (TrailParticle) TrailParticle->setLocalPosition(pos);
  WrongPathDetector->transform().setPosition(pos);
  WrongPathDetector->reSetWrongPass(false);
  if (service<SoundManager>()) service<SoundManager>()->PlaySnapSound();
  return true;
}

// A refused path is taken back in red while the carrier shakes his head, and the pitch says
// why at the spot: where it met an opponent, where it ended, or where the press was.
void LineController::refuse() {
  const bool blocked = WrongPathDetector && WrongPathDetector->Blocked;
  pl::Vec3 spot = pos;
  if (blocked) spot = WrongPathDetector->BlockedAt;
  else if (!linePositions.empty() && !tryagain) spot = linePositions.back();
  DoneDrawing = true;
  if (!linePositions.empty()) WrongPathDetector->transform().setPosition(linePositions.front());
  ReverseLineArray();
  PlayerManager* pm = service<PlayerManager>();
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->AC) pm->CurrentPlayer->AC->PlayerShakeNo();
  GameManager* gm = service<GameManager>();
  if (!gm || !gm->IsGamePlayState() || !pressOnPitch_ || engine().time().timeScale <= 0) return;
  if (RefusalMarker) {
    const char* reason = blocked ? PathRefusalMarker::kBlocked
                                 : (tryagain ? PathRefusalMarker::kStartOnBall : PathRefusalMarker::kNoTeamMate);
    RefusalMarker->Show(pl::Vec3(spot.x, 0, spot.z), reason);
  }
  if (service<SoundManager>()) service<SoundManager>()->PlayRefuseSound();
}

void LineController::fingerUp() {
  GameManager* gm = service<GameManager>();
  if (tryagain || !LR || LR->positionCount() < 2 || !gm || !gm->IsGamePlayState()) return;
  LR->setSharedMaterial(LineFollowMat);
  PlayerManager* pm = service<PlayerManager>();
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->AC) pm->CurrentPlayer->AC->PlayBallPassAnimation();
  DoneDrawing = true;
  LevelInPlay* level = service<LevelInPlay>();
  if (level) level->followBallWithCamera();
  gm->TutorialComplete();
  if (level && level->showsTutorialImage()) gm->TutorialCompleteSpring();
}

void LineController::ReverseLineArray() {
  stopSequence(ReverseLineArrayCor);
  ReverseLineArrayCor = startSequence(DelayReverseLineArray());
}

pl::Sequence LineController::DelayReverseLineArray() {
  co_await pl::wait(0);
  if (LR) LR->setSharedMaterial(LineWrongMat);
  int n = static_cast<int>(linePositions.size());
  // Three points are shown as 2, 1 and then 0, with a wait after each; the next round brings n to
  // -1, empties the list and unlocks drawing.
  while (true) {
    --n;
    if (n < 0) {
      if (LR) LR->setPositionCount(0);
      linePositions.clear();
      DoneDrawing = false;
      co_return;
    }
    if (LR) LR->setPositionCount(n);
    co_await pl::wait(0);
  }
}

}  // namespace passline
