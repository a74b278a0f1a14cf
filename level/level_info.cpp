/*
 * Builds a level on the pitch from its designer data and puts the camera target on the ball.
 * CreateLevel runs the steps in a fixed order: the pitch pieces with the goal on the last one,
 * then the ball and the team, then the opponents. Later steps lean on earlier ones, since the
 * penalty-kick player and the goalkeeper take their spots from the last piece in groundParts, and
 * players are turned towards a ball that must already be placed. The managers found through
 * service() supply templates, origins and rosters, and receive the results. Within a team, x and z
 * run on from entry to entry, so the order of the entries shapes the layout.
 */
#include "level/level_info.h"

#include "level/level_manager.h"
#include "level/play_area_info.h"
#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/hurdles_handler.h"
#include "opponents/opponent_player_manager.h"
#include "passing/ball_spring_trigger.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "session/game_manager.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/parabola_kick.h"

namespace passline {

namespace {

// An empty handle is passed over, so a piece or board may lack the part.
void show(const pl::Handle<pl::Transform>& t, bool on) {
  if (t) t->gameObject().setActive(on);
}

// Gives `t` the local pose that `spot` has under its own parent.
void copyLocalPose(pl::Transform& t, const pl::Transform& spot) {
  // The numbers are copied without conversion, so they land on the spot only if `t` already hangs
  // under a parent with the same pose as the spot's. Callers therefore set the parent first. Scale
  // is left alone.
  t.setLocalPosition(spot.localPosition());
  t.setLocalEulerAngles(spot.localEulerAngles());
}

}  // namespace

void LevelInfo::start() {
  if (data.showToturialImage && service<GameManager>()) service<GameManager>()->checkTutorialSpring(1);
  SetCamFollowBall();
}

// The order matters: CreateMyTeam and CreateOpponentTeam need groundParts filled, and the
// opponents face the ball that CreateMyTeam places.
void LevelInfo::CreateLevel() {
  MakePlayArea();
  CreateMyTeam();
  CreateOpponentTeam();
  // The reach point stays where the goal put it, whatever later happens to the goal.
  GoalManager* goals = service<GoalManager>();
  // This has to follow MakePlayArea, which moves the goal onto the last piece; detached earlier,
  // the point would keep the goal's former place.
  if (goals && goals->Goal && goals->Goal->GoalReachPoint && service<StadiumManager>()) {
    pl::Transform& reach = *goals->Goal->GoalReachPoint;
    reach.setParent(nullptr, true);
    service<StadiumManager>()->GoalReachPoint = &reach;
  }
}

// Sets PlayAreaLength copies of the template in a row along z and hangs the goal, with the
// stadium's back area under it, on the last. A length of zero or less builds nothing, leaves
// groundParts empty and does not move the goal.
void LevelInfo::MakePlayArea() {
  StadiumManager& stadium = *service<StadiumManager>();
  const pl::Vec3 S = stadium.PlayAreaStaringPosition ? stadium.PlayAreaStaringPosition->localPosition() : pl::Vec3(0);
  const float f = stadium.PlayAreaZforwardFactor;
  const int L = data.PlayAreaLength;
  GoalInfo* goal = service<GoalManager>() ? service<GoalManager>()->Goal.get() : nullptr;
  groundParts.clear();
  for (int i = 0; i < L; ++i) {
    pl::GameObject& piece = engine().instantiate(stadium.PlayAreaTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
    if (PlayAreaInfo* area = piece.getComponent<PlayAreaInfo>()) {
      if (i == 0) {
        show(area->InitialEdge, true);
        show(area->FinalEdge, false);
        if (area->StartColider) area->StartColider->gameObject().setActive(true);
      }
      // With a length of 1 the same piece is first and last. This block runs second and wins: the
      // initial edge ends hidden and the final edge shown, while StartColider stays on from the
      // block above.
      if (i == L - 1) {
        show(area->InitialEdge, false);
        show(area->FinalEdge, true);
        if (goal) {
          pl::Transform& g = goal->transform();
          // The goal becomes a child of the piece before the piece gets its final position below,
          // so it travels there with it. The back area follows in the same way as a child of the
          // goal.
          g.setParent(&piece.transform(), true);
          if (area->GoalPosition) copyLocalPose(g, *area->GoalPosition);
          goal->gameObject().setActive(true);
          if (stadium.StadiumBackArea) {
            pl::Transform& back = stadium.StadiumBackArea->transform();
            back.setParent(&g, true);
            if (goal->StadiumBackAreaPosition) copyLocalPose(back, *goal->StadiumBackAreaPosition);
            stadium.StadiumBackArea->gameObject().setActive(true);
          }
        }
      }
      if (i > 0 && i < L - 1) {
        show(area->InitialEdge, false);
        show(area->FinalEdge, false);
      }
      // Pushed in build order, so back() is the goal's piece, which placeOnLastPiece relies on.
      groundParts.push_back(area);
      if (area->MainCollider) {
        pl::Transform& main = *area->MainCollider;
        if (i == 0) {
          main.gameObject().setActive(true);
          // The first piece's collider is stretched to serve the whole pitch and the others are
          // switched off. With a z scale of 1 and four pieces it becomes 4; x and y are set to 1
          // whatever they were.
          main.setLocalScale(pl::Vec3(1, 1, main.localScale().z * L));
        } else {
          main.gameObject().setActive(false);
        }
      }
    }
    pl::Transform& t = piece.transform();
    t.setParent(&transform(), true);
    // The position is set after the parent, so it counts in the level's own coordinates. With S.z
    // = 0 and f = 10, three pieces stand at z 0, 10 and 20.
    t.setLocalPosition(pl::Vec3(S.x, S.y, S.z + i * f));
    t.setLocalEulerAngles(pl::Vec3(0));
    t.setLocalScale(pl::Vec3(1));
  }
}

// Borrows the last piece as parent so that the marker's local pose can be copied, then hands `t`
// back to the level with its place on the pitch kept. `spot` picks which marker of the piece to
// use. Without pieces `t` is left untouched; without a marker it only changes parent.
void LevelInfo::placeOnLastPiece(pl::Transform& t, const pl::Handle<pl::Transform> PlayAreaInfo::*spot) {
  if (groundParts.empty() || !groundParts.back()) return;
  PlayAreaInfo& last = *groundParts.back();
  t.setParent(&last.transform(), true);
  if (const pl::Handle<pl::Transform>& marker = last.*spot) copyLocalPose(t, *marker);
  t.setParent(&transform(), true);
}

// Uses the ball's position at the time of the call, so the ball must be placed first; without a
// ball the rotation stays as it is.
void LevelInfo::faceBall(pl::Transform& t) const {
  PlayerManager* players = service<PlayerManager>();
  if (players && players->Ball) t.lookAt(players->Ball->transform().position());
}

// Places the ball, then walks the entries with a running x and z. An entry's own XPosition wins;
// otherwise the next side is drawn, or with StopRandomization the previous entry's x is kept.
void LevelInfo::CreateMyTeam() {
  PlayerManager& pm = *service<PlayerManager>();
  StadiumManager& stadium = *service<StadiumManager>();
  const pl::Vec3 B = pm.PlayerPosition ? pm.PlayerPosition->localPosition() : pl::Vec3(0);
  const float a = data.additionInFirstPlayerZposition;
  const float d = data.distancebetweenplayer;
  // The ball gets the same z offset as the first player, so changing that offset moves both
  // together.
  if (pm.Ball && stadium.GameStartFootBallPlacementArea)
    pm.Ball->transform().setPosition(stadium.GameStartFootBallPlacementArea->position() + pl::Vec3(0, 0, a));

  float x = B.x, y = B.y, z = B.z + a;
  for (size_t i = 0; i < data.PlayersInfo.size(); ++i) {
    const PlayerInfo& e = data.PlayersInfo[i];
    const int n = static_cast<int>(i) + 1;
    if (e.XPosition)
      x = *e.XPosition;
    else if (!e.StopRandomization)
      x = PreDefinePlayerPosition();
    // The step is added for every entry, and a pass player in entry 0 undoes it below. With B.z =
    // 0, a = 2 and d = 5, entries 0, 1 and 2 stand at z 2, 7 and 12.
    z += d;
    PlayerController* p = nullptr;
    if (e.PassPlayer) {
      bool starter = false;
      if (i == 0) {
        // The first pass player stands at the roster's origin whatever x was worked out above. A
        // side drawn for him is still used up, so the next drawing entry gets 0.8, not 0.3.
        x = B.x;
        y = B.y;
        z = B.z + a;
        starter = true;
      }
      p = pm.CreatePlayer(0, 0, pl::Vec3(x, y, z), pl::Vec3(0));
      pm.ConvertIttoPassPlayer(p, starter, n);
      p->gameObject().setActive(true);
      if (e.FieldDestroy.BarrelPlacement)
        CreateBarrel(p->transform(), e);
      else if (e.FieldDestroy.SpringPlacement)
        CreateSpring(p->transform(), e);
    } else if (e.PenaltyKickPlayer) {
      // Created at zero because placeOnLastPiece supplies the pose. The running x and z have still
      // moved on for the entries after him.
      p = pm.CreatePlayer(0, 0, pl::Vec3(0), pl::Vec3(0));
      pm.ConvertIttoPenaltyKickPlayer(p, n);
      p->gameObject().setActive(true);
      placeOnLastPiece(p->transform(), &PlayAreaInfo::PenaltyKickPosition);
    }
    // An entry of neither kind builds nobody, yet it has already taken its side and its step along
    // z.
    if (!p) continue;
    if (i > 0)
      faceBall(p->transform());
    else
      pm.CurrentPlayer = p;
    // The index relies on range() leaving out its upper bound: with three hurdles the picks are 0,
    // 1 and 2.
    if (e.FieldDestroy.HurdlePlacement && !p->Hurdles.empty()) {
      int pick = engine().random().range(0, static_cast<int>(p->Hurdles.size()));
      if (HurdlesHandler* h = p->Hurdles[pick].get()) h->gameObject().setActive(true);
    }
  }
}

// Works like CreateMyTeam with the opponents' own origin, spacing and sides. The kinds are tested
// in the order running, guard, goalkeeper, so an entry with several flags is built as the first
// that matches.
void LevelInfo::CreateOpponentTeam() {
  OpponentPlayerManager& roster = *service<OpponentPlayerManager>();
  const pl::Vec3 O = roster.OpponentPosition ? roster.OpponentPosition->localPosition() : pl::Vec3(0);
  const float d = data.distancebetweenopponentplayer;
  const pl::Vec3 turned(0, -180, 0);
  float x = O.x, z = O.z + data.additionInFirstOpponentZPosition;
  for (size_t i = 0; i < data.OpponentPlayersInfo.size(); ++i) {
    const OpponentPlayerInfo& e = data.OpponentPlayersInfo[i];
    const int n = static_cast<int>(i) + 1;
    if (e.XPosition)
      x = *e.XPosition;
    else if (!e.StopRandomization)
      x = e.GuardOpponent ? engine().random().range(0.2f, 1.0f) : PreDefineOpponentPosition();
    // The first opponent stands at the origin plus the level's offset; the spacing counts from the
    // second on.
    if (i >= 1) z += d;
    auto hazards = [&](AIController& o) {
      if (e.FieldDestroy.BarrelPlacement)
        CreateBarrel(o.transform(), e);
      else if (e.FieldDestroy.SpringPlacement)
        CreateSpring(o.transform(), e);
    };
    AIController* o = nullptr;
    if (e.RunningOpponent) {
      o = roster.CreatePlayer(0, 0, pl::Vec3(x, O.y, z), turned);
      roster.ConvertIttoRunningOpponentPlayer(o, n);
      o->gameObject().setActive(true);
      o->ChangeItoRunningOpponentPlayerAnimator();
      hazards(*o);
      // The turn comes after the hazards are placed, so they are set out from his transform before
      // it. The final faceBall skips running opponents, which would otherwise lose this angle.
      o->transform().setEulerAngles(pl::Vec3(0, -138, 0));
      o->SetAIPlayer();
    } else if (e.GuardOpponent) {
      // Replaces the random x drawn above. The value stays in x, so a next entry with
      // StopRandomization and no XPosition inherits 0.29 or 0.836.
      if (!e.XPosition) x = e.GuardOpponentRightDirection ? kGuardRightStartX : kGuardLeftStartX;
      o = roster.CreatePlayer(0, 0, pl::Vec3(x, O.y, z), turned);
      roster.ConvertIttoGuardOpponentPlayer(o, e.GuardOpponentRightDirection, n);
      o->gameObject().setActive(true);
      o->ChangeItoSimpleOpponentAnimator();
      hazards(*o);
      o->SetAIPlayer();
    } else if (e.GoalKeeperOpponent) {
      o = roster.CreatePlayer(0, 0, pl::Vec3(x, O.y, z), turned);
      roster.ConvertIttoGoalKeeperOpponentPlayer(o, n);
      o->gameObject().setActive(true);
      // Overrides the row position he was created at, though his entry has used up a side and a
      // step like the others.
      placeOnLastPiece(o->transform(), &PlayAreaInfo::GoalKeeperPosition);
      o->ChangeItoGoalKeeperOpponentAnimator();
      roster.goalkeeper = o;
      o->SetAIPlayer();
    }
    if (o && !e.RunningOpponent) faceBall(o->transform());
  }
}

namespace {

pl::GameObject& showHazard(pl::GameObject& hazard, const char* name) {
  hazard.setActive(true);
  hazard.setName(name);
  return hazard;
}

// Shows the board's team model or its opponent model.
void pickSpringModel(pl::GameObject& spring, bool team) {
  if (BallSpringTrigger* board = spring.getComponent<BallSpringTrigger>()) {
    show(board->PlayerSpring, team);
    show(board->OpponentSpring, !team);
  }
}

}  // namespace

// The barrel is placed before it is switched on, so it does not appear at its former spot first.
// The spring versions keep the same order.
void LevelInfo::CreateBarrel(pl::Transform& player, const PlayerInfo& entry) {
  pl::GameObject& barrel = entry.FieldDestroy.CreateBarrel();
  entry.FieldDestroy.PlaceBarrel(player, barrel);
  showHazard(barrel, "newB");
}

void LevelInfo::CreateBarrel(pl::Transform& player, const OpponentPlayerInfo& entry) {
  pl::GameObject& barrel = entry.FieldDestroy.CreateBarrel();
  entry.FieldDestroy.PlaceBarrel(player, barrel);
  showHazard(barrel, "newB");
}

void LevelInfo::CreateSpring(pl::Transform& player, const PlayerInfo& entry) {
  pl::GameObject& spring = entry.FieldDestroy.CreateSpring();
  entry.FieldDestroy.PlaceSpring(player, spring, !entry.StopRandomization);
  showHazard(spring, "newS");
  // The board's search for a receiver passes over the player standing at it.
  player.gameObject().setName("nothim");
  // Team boards show the team model; the opponent overload passes false and leaves its player's
  // name alone.
  pickSpringModel(spring, true);
}

void LevelInfo::CreateSpring(pl::Transform& player, const OpponentPlayerInfo& entry) {
  pl::GameObject& spring = entry.FieldDestroy.CreateSpring();
  entry.FieldDestroy.PlaceSpring(player, spring, !entry.StopRandomization);
  showHazard(spring, "newS");
  pickSpringModel(spring, false);
}

// Returns the current side and flips the index between 0 and 1. The index belongs to this object
// and CreateMyTeam does not reset it, so each extra or dropped call shifts the sides of all later
// draws.
float LevelInfo::PreDefinePlayerPosition() {
  float x = kTeamSides[PlayerCount == 0 ? 0 : 1];
  PlayerCount = PlayerCount == 0 ? 1 : 0;
  return x;
}

float LevelInfo::PreDefineOpponentPosition() {
  float x = kOpponentSides[OpponentCount == 0 ? 0 : 1];
  OpponentCount = OpponentCount == 0 ? 1 : 0;
  return x;
}

// Hangs the camera target on the ball and brings it to the ball's origin with a move of zero
// duration. Does nothing if the stadium, the target, the roster or the ball is absent.
void LevelInfo::attachCameraTargetToBall() {
  StadiumManager* stadium = service<StadiumManager>();
  PlayerManager* players = service<PlayerManager>();
  if (!stadium || !stadium->CameraTarget || !players || !players->Ball) return;
  pl::Transform& target = *stadium->CameraTarget;
  target.setParent(&players->Ball->transform(), true);
  // Pausing comes before the new move: earlier tweens must not keep pulling the target, and a
  // later pause would catch the new move too.
  pl::tween::pause(target.gameObject());
  pl::tween::moveLocal(target.gameObject(), pl::Vec3(0), 0.0f).setEase(pl::Ease::Linear);
  target.setLocalEulerAngles(pl::Vec3(0));
}

// Acts only when the game's camera carries a SmoothFollow.
void LevelInfo::SetCamFollowBall() {
  GameManager* gm = service<GameManager>();
  if (!gm || !gm->Cam || !gm->Cam->gameObject().getComponent<SmoothFollow>()) return;
  attachCameraTargetToBall();
}

// A target named "Stop" stays where it is; the name serves as a flag here.
void LevelInfo::SetCamFollowLineDrawCameraTarget() {
  StadiumManager* stadium = service<StadiumManager>();
  if (stadium && stadium->CameraTarget && stadium->CameraTarget->gameObject().name() == "Stop") return;
  attachCameraTargetToBall();
}

// Ignores both arguments and, unlike the overload above, attaches the target even when it is named
// "Stop".
void LevelInfo::SetCamFollowLineDrawCameraTarget(PlayerController*, float) { attachCameraTargetToBall(); }

}  // namespace passline
