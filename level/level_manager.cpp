/*
 * Builds one level of the catalogue into the scene and then answers other systems' questions about
 * it. On start the stored order is applied to Levels, the saved index picks a template, and its
 * clone becomes CurrentLevel, to which the camera, pitch and tutorial calls are forwarded once it
 * is known to exist. LevelsArrayReshuffle changes Levels and the stored order together, relying on
 * the names given when the order was applied. Progress compares the ball's remaining distance with
 * the total taken at level start. The spring pass is shared state: its board and sequence are
 * handed in from outside and ended by StopSpringBallPass.
 */
#include "level/level_manager.h"

#include <algorithm>
#include <string>

#include "ads_analytics/ads_manager.h"
#include "ads_analytics/custom_analtyics.h"
#include "level/level_errors.h"
#include "level/level_info.h"
#include "level/play_area_info.h"
#include "level/stadium_manager.h"
#include "passing/ball_spring_trigger.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/render/camera.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"
#include "shot/parabola_kick.h"

namespace passline {

// Registered under both types, because some callers ask for LevelInPlay, as the opponents do, and
// others for the manager itself. onDestroy has to withdraw the same two entries.
void LevelManager::awake() {
  services().provide(*this);
  services().provide<LevelInPlay>(*this);
}

void LevelManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<LevelInPlay>(*this);
}

bool LevelManager::currentLevelIsBonus() const { return CurrentLevel && CurrentLevel->bonusLevel(); }

void LevelManager::followBallWithCamera() {
  if (CurrentLevel) CurrentLevel->SetCamFollowBall();
}

void LevelManager::followLineDrawCamera() {
  if (CurrentLevel) CurrentLevel->SetCamFollowLineDrawCameraTarget();
}

void LevelManager::followPlayerWithCamera(PlayerController* player, float time) {
  if (CurrentLevel) CurrentLevel->SetCamFollowLineDrawCameraTarget(player, time);
}

bool LevelManager::showsTutorialImage() const { return CurrentLevel && CurrentLevel->showToturialImage(); }

pl::Transform* LevelManager::currentLevelRoot() const { return CurrentLevel ? &CurrentLevel->transform() : nullptr; }

pl::Transform* LevelManager::lastPitchPiece() const {
  if (!CurrentLevel || CurrentLevel->groundParts.empty() || !CurrentLevel->groundParts.back()) return nullptr;
  return &CurrentLevel->groundParts.back()->transform();
}

pl::Transform* LevelManager::lastPitchPieceHitPoint() const {
  if (!lastPitchPiece()) return nullptr;
  return CurrentLevel->groundParts.back()->HitPointPosition.get();
}

bool LevelManager::springPassRunning() const {
  return SPT && engine().sequences().isRunning(SpringBallPassSequence);
}

void LevelManager::takeSpringPass(BallSpringTrigger& board) { SPT = &board; }

namespace {

// A saved order fits the catalogue when it is a permutation of 0 … n − 1.
bool fitsCatalogue(const LevelRandomization& r, int n) {
  // n values, each inside 0 … n − 1 and none repeated, must cover every position once. With n = 3,
  // {2, 0, 1} fits, {0, 2, 2} fails on the second 2 and {0, 1, 3} on the range test, which has to
  // come before seen[v] is indexed.
  if (static_cast<int>(r.order.size()) != n) return false;
  std::vector<bool> seen(n, false);
  for (int v : r.order) {
    if (v < 0 || v >= n || seen[v]) return false;
    seen[v] = true;
  }
  return true;
}

LevelRandomization identityOrder(int n) {
  LevelRandomization r;
  for (int i = 0; i < n; ++i) r.order.push_back(i);
  return r;
}

}  // namespace

// Permutes Levels in place, so it needs them in designer order on entry: with {A, B, C} and the
// order {2, 0, 1} the first run gives {C, A, B}, and a second run on that result would give {B, C,
// A}. GameKeys must be present.
void LevelManager::CheckRandamizationOrderStatus() {
  GameKeys& keys = *service<GameKeys>();
  const int n = static_cast<int>(Levels.size());
  if (!keys.LevelRandomizationOrderHasKey()) keys.SetLevelRandomizationOrder(identityOrder(n));
  std::optional<LevelRandomization> order = keys.GetLevelRandomizationOrder();
  if (!order || !fitsCatalogue(*order, n)) {
    // The catalogue changed since the order was saved (levels added or removed), or the text
    // is damaged: start a fresh order over the catalogue as it is; the level number stays.
    pl::log::warn(err::LevelOrderRefit, "The saved level order does not fit the {} levels of the catalogue; a new order is made", n);
    order = identityOrder(n);
    keys.SetLevelRandomizationOrder(*order);
  }
  // A copy, because entries of Levels are overwritten while others are still to be read.
  std::vector<pl::Handle<LevelInfo>> designer = Levels;
  for (int p = 0; p < n; ++p) {
    Levels[p] = designer[order->order[p]];
    // The name carries the designer position through later shuffles; LevelsArrayReshuffle parses
    // it back.
    if (Levels[p]) Levels[p]->gameObject().setName(std::to_string(order->order[p]));
  }
}

void LevelManager::StartLevel() {
  // Has to come first, because the order check and the rest of this method dereference GameKeys
  // and index into Levels.
  if (Levels.empty() || !service<GameKeys>()) {
    pl::log::error(err::NoLevelToStart, "No level to start: the catalogue is empty");
    return;
  }
  GameKeys& keys = *service<GameKeys>();
  CheckRandamizationOrderStatus();
  const int n = static_cast<int>(Levels.size());
  int k, shown;
  if (TestLevel) {
    k = levelnumber;
    shown = levelnumber < 0 ? 1 : pl::addSaturating(levelnumber, 1);
  } else {
    k = keys.GetLevelIndexNumber();
    // With 10 levels a saved 23 becomes (23 − 1) % 10 + 1 = 3, while 0 or less becomes 1. The
    // index counts from 1, hence the − 1 when Levels is read.
    if (k < 1 || k > n) {
      // Below the catalogue means its start; beyond it (levels removed since the save) wraps
      // round, so the player keeps moving through the catalogue.
      int fixed = k < 1 ? 1 : (k - 1) % n + 1;
      pl::log::warn(err::LevelIndexOutside, "The saved level index {} is outside 1…{}; playing index {}", k, n, fixed);
      k = fixed;
      // Stored as well, so other readers of the index, such as the idea cards, see the level
      // really played.
      keys.SetLevelIndexNumber(k);
    }
    shown = keys.GetLevelNumber();
    if (shown < 1) shown = 1;
  }
  // The clamp matters for a test level, whose number was not checked above.
  LevelInfo* templ = Levels[std::clamp(k - 1, 0, n - 1)].get();
  if (!templ) return;

  pl::GameObject& clone = engine().instantiate(templ->gameObject(), pl::Vec3(0), pl::kIdentity);
  // The pose is set before parenting, and parenting keeps the world pose, so the level stays at
  // the origin wherever LevelParent stands.
  clone.transform().setPosition(pl::Vec3(0));
  clone.transform().setEulerAngles(pl::Vec3(0));
  clone.transform().setLocalScale(pl::Vec3(1));
  LevelInfo* level = clone.getComponent<LevelInfo>();
  levels.push_back(level);
  CurrentLevel = level;
  if (LevelParent) clone.transform().setParent(LevelParent.get(), true);
  clone.setActive(true);

  level->CreateLevel();
  level->SetCamFollowLineDrawCameraTarget();
  if (service<UIManager>()) service<UIManager>()->SetLevelNumberText(shown);
  if (service<GameManager>()) service<GameManager>()->checkTutorial(1);
  // Taken once the level is built, as the total that getLevelProgress measures against.
  if (service<StadiumManager>()) service<StadiumManager>()->CalculateTotalDistanceofGoalFromBall();
  keys.SetAllLevelCount(pl::addSaturating(keys.GetAllLevelCount(), 1));
  if (service<CustomAnaltyics>()) service<CustomAnaltyics>()->GameStart(keys.GetLevelNumber());
  engine().time().timeScale = 1;
  if (service<AdsManager>()) service<AdsManager>()->ShowBanner();
  keys.SetRetryStatus(0);
}

void LevelManager::LevelsArrayReshuffle() {
  GameKeys& keys = *service<GameKeys>();
  const int n = static_cast<int>(Levels.size());
  // Each position is drawn from those not yet settled, with an exclusive upper bound. With n = 4
  // the first draw is from 0 … 2, which keeps Levels[3] from opening the pass, and later draws are
  // from p … 3.
  for (int p = 0; p < n; ++p) {
    // The last level of the order ends the pass being left; the new pass opens with another,
    // so no level is played twice in a row.
    int end = p == 0 && n > 1 ? n - 1 : n;
    std::swap(Levels[p], Levels[engine().random().range(p, end)]);
  }
  LevelRandomization order = keys.GetLevelRandomizationOrder().value_or(LevelRandomization{});
  order.order.resize(n);
  for (int p = 0; p < n; ++p) {
    // The template's name is its designer position; only its digits count.
    int v = 0;
    // The name "12" is read as 0 × 10 + 1 = 1, then 1 × 10 + 2 = 12.
    if (Levels[p])
      for (char c : Levels[p]->gameObject().name())
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    order.order[p] = v;
  }
  keys.SetLevelRandomizationOrder(order);
  keys.SetAllLevelPessage(pl::addSaturating(keys.GetAllLevelPessage(), 1));
}

// Percentage of the way covered, rounded down: a total of 40 with 10 left gives t = 0.25 and a
// result of 75. A ball farther away than at the start is clamped to 0. The negated test on the
// total also catches NaN.
int LevelManager::getLevelProgress() const {
  StadiumManager* stadium = service<StadiumManager>();
  if (!stadium) return 0;
  float total = stadium->TotalDistanceOfGoalFromBall;
  // No way to the goal was measured (a level without one): nothing has been covered.
  if (!(total > 0)) return 0;
  float t = std::clamp(stadium->CalculateCurrentDistanceofGoalFromBall() / total, 0.0f, 1.0f);
  return static_cast<int>(100.0f * (1.0f - t));
}

// Without a board there is nothing to end. The sequence is stopped through the board, the ball
// loses its sound clip and trail, and the camera goes back to following the stadium's target.
void LevelManager::StopSpringBallPass() {
  if (!SPT) return;
  if (SpringBallPassSequence) SPT->stopSequence(SpringBallPassSequence);
  PlayerManager* players = service<PlayerManager>();
  if (players && players->Ball) {
    if (players->Ball->AS) players->Ball->AS->setClip(nullptr);
    if (players->Ball->Balltrail) players->Ball->Balltrail->setActive(false);
  }
  GameManager* gm = service<GameManager>();
  StadiumManager* stadium = service<StadiumManager>();
  if (gm && gm->Cam && stadium && stadium->CameraTarget) {
    if (auto* follow = gm->Cam->gameObject().getComponent<SmoothFollow>())
      follow->followobject = stadium->CameraTarget;
    stadium->CameraTarget->gameObject().setName("CameraTarget");
  }
}

}  // namespace passline
