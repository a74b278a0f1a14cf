/*
 * Turns the running scene into JSON, with one independent function per section. A report looks up
 * the managers it needs through pl::service on the spot and keeps nothing between calls, so the
 * sections can be asked for in any order. A missing manager gives JSON null for the single-value
 * sections, but the player and opponent lists come back as empty arrays, so a reader must accept
 * both forms. Handles such as the ball, the carrier, the goal and the roster slots are tested
 * before they are followed, because they can be empty while their manager exists.
 */
#include "content/state_report.h"

#include <nlohmann/json.hpp>

#include "level/level_info.h"
#include "level/level_manager.h"
#include "level/play_area_info.h"
#include "level/stadium_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/ball_state.h"
#include "opponents/hurdles_handler.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "rewards/game_currency_handler.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"

namespace passline {

namespace {
// Bare numbers in braces make a JSON array, so (0.5, 0, 2) becomes [0.5, 0.0, 2.0]. The braces in
// the reports below make objects instead, because they hold pairs that begin with a string.
nlohmann::json vec(const pl::Vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

nlohmann::json reportState() {
  const GameManager* game = pl::service<GameManager>();
  // Both arms are spelled out as json so that the conditional has one type; a default-made json is
  // null.
  return game ? nlohmann::json(gameStateName(game->gamestate)) : nlohmann::json();
}

nlohmann::json reportLevel() {
  GameKeys* keys = pl::service<GameKeys>();
  LevelManager* levels = pl::service<LevelManager>();
  if (!keys) return nullptr;
  // Only the game keys are required. Without a current level the numbers are still reported and
  // "template" stays null, so a reader finds the same three keys either way.
  nlohmann::json j = {{"number", keys->GetLevelNumber()}, {"index", keys->GetLevelIndexNumber()}, {"template", nullptr}};
  if (levels && levels->CurrentLevel) j["template"] = levels->CurrentLevel->data.source;
  return j;
}

nlohmann::json reportWallet() {
  GameCurrencyHandler* w = pl::service<GameCurrencyHandler>();
  if (!w) return nullptr;
  return {{"coins", w->Coins}, {"current", w->CurrentCoins}, {"gems", w->Gems}};
}

nlohmann::json reportBall() {
  PlayerManager* pm = pl::service<PlayerManager>();
  if (!pm || !pm->Ball) return nullptr;
  const BallState& b = *pm->Ball;
  return {{"pos", vec(b.transform().position())},
          {"kicked", b.Kicked},
          {"free", b.free},
          {"opponentGrab", b.OpponentGrab},
          {"nonStop", b.nonStop}};
}

nlohmann::json reportCarrier() {
  PlayerManager* pm = pl::service<PlayerManager>();
  if (!pm || !pm->CurrentPlayer) return nullptr;
  return pm->CurrentPlayer->gameObject().name();
}

nlohmann::json reportPlayers() {
  nlohmann::json list = nlohmann::json::array();
  PlayerManager* pm = pl::service<PlayerManager>();
  if (!pm) return list;
  // Groups are flattened into one list and empty slots are dropped, so an entry's index gives
  // neither its group nor its slot. Inactive players are kept and told apart by "active".
  for (auto& group : pm->Players)
    for (auto& p : group.players) {
      if (!p) continue;
      list.push_back({{"name", p->gameObject().name()},
                      {"pos", vec(p->transform().position())},
                      {"rot", vec(p->transform().eulerAngles())},
                      {"active", p->gameObject().activeInHierarchy()},
                      {"number", p->PlayerNumber},
                      {"pass", p->pass},
                      {"kick", p->kick},
                      {"gameStarter", p->GameStarter}});
    }
  return list;
}

nlohmann::json reportOpponents() {
  nlohmann::json list = nlohmann::json::array();
  OpponentPlayerManager* roster = pl::service<OpponentPlayerManager>();
  if (!roster) return list;
  for (auto& group : roster->OpponentPlayers)
    for (auto& o : group.players) {
      if (!o) continue;
      list.push_back({{"name", o->gameObject().name()},
                      {"pos", vec(o->transform().position())},
                      {"rot", vec(o->transform().eulerAngles())},
                      {"active", o->gameObject().activeInHierarchy()},
                      {"number", o->PlayerNumber},
                      {"guard", o->GuardPlayer},
                      {"rightDirection", o->RightDirection},
                      {"running", o->running},
                      {"goalKeeper", o->GoalKeeper},
                      {"injured", o->injured},
                      {"grabBall", o->grabBall}});
    }
  return list;
}

}  // namespace passline

namespace passline {

nlohmann::json reportPitch() {
  LevelManager* levels = pl::service<LevelManager>();
  // Without a current level the whole section is null, not a set of empty lists. Past this test,
  // levels is also known to be good for the object walk further down.
  if (!levels || !levels->CurrentLevel) return nullptr;
  nlohmann::json pieces = nlohmann::json::array();
  for (auto& piece : levels->CurrentLevel->groundParts)
    if (piece) pieces.push_back(vec(piece->transform().position()));
  nlohmann::json goal = nullptr;
  if (pl::service<GoalManager>() && pl::service<GoalManager>()->Goal) {
    const GoalInfo& g = *pl::service<GoalManager>()->Goal;
    // "active" takes the parents into account, while "broken" reads only the broken model's own
    // switch. A broken goal under an inactive parent therefore reports active false and broken
    // true; with no broken model, "broken" is false.
    goal = {{"pos", vec(g.transform().position())},
            {"active", g.gameObject().activeInHierarchy()},
            {"broken", g.BreakedGoal && g.BreakedGoal->gameObject().activeSelf()}};
  }
  nlohmann::json reach = nullptr;
  if (pl::service<StadiumManager>() && pl::service<StadiumManager>()->GoalReachPoint)
    reach = vec(pl::service<StadiumManager>()->GoalReachPoint->position());
  nlohmann::json barrels = nlohmann::json::array(), springs = nlohmann::json::array();
  // Barrels and springs are found by exact object name, so giving the spawned objects another name
  // would silently empty these lists.
  for (auto& o : levels->engine().objects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    if (o->name() == "newB") barrels.push_back(vec(o->transform().position()));
    if (o->name() == "newS") springs.push_back(vec(o->transform().position()));
  }
  nlohmann::json hurdles = nlohmann::json::array();
  // A hurdle counts by its own switch alone, so one switched on under an inactive player is still
  // listed. Both hurdles start inactive in buildHurdles.
  if (PlayerManager* pm = pl::service<PlayerManager>())
    for (auto& group : pm->Players)
      for (auto& p : group.players)
        if (p)
          for (auto& h : p->Hurdles)
            if (h && h->gameObject().activeSelf())
              hurdles.push_back({{"player", p->gameObject().name()}, {"kind", h->IsDecideMove() ? "move" : "rotation"}});
  return {{"pieces", pieces}, {"goal", goal}, {"goalReachPoint", reach}, {"barrels", barrels},
          {"springs", springs}, {"hurdles", hurdles}};
}

}  // namespace passline
