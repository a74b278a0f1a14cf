/*
 * Works out from the level data and a few scene measures where players, guards' turning points and
 * hazards will stand, without touching a scene. layOutLevel walks the team and then the opponents
 * with a running x and z, repeating the arithmetic of LevelInfo's build, so a change to placement
 * there has to be made here too. Points hold the pitch's z in their y.
 */
#include "level/level_layout.h"

#include "level/level_info.h"
#include "opponents/ai_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/ball_spring_trigger.h"

namespace passline {

namespace {

// The two sides taken in turn by entries that do not keep the previous entry's x.
struct SideAlternation {
  // A reference, so the array must outlive this object; LevelInfo's static arrays do. The count
  // starts at 0 for each layout.
  const float (&sides)[2];
  int count = 0;
  float next() {
    float x = sides[count];
    count = 1 - count;
    return x;
  }
};

// With a pitch start of 0, three pieces of length 10 and a spot at 4, the result lies at 24 along
// the pitch.
pl::Vec2 onLastPiece(const LevelData& level, const LevelLayoutFacts& f, pl::Vec2 spot) {
  return f.pitchStart + pl::Vec2(0, (level.PlayAreaLength - 1) * f.pieceLength) + spot;
}

// A barrel wins when both flags are set, as in the build. Hazards stand at a smaller z than their
// owner.
void addHazards(LaidOutLevel& out, const FieldDestroyInfo& fd, bool team, size_t owner, pl::Vec2 at) {
  if (fd.BarrelPlacement)
    out.hazards.push_back({LaidOutHazard::Kind::Barrel, team, owner, at - pl::Vec2(0, FieldDestroyInfo::kBarrelBehind)});
  else if (fd.SpringPlacement)
    out.hazards.push_back({LaidOutHazard::Kind::Spring, team, owner, at - pl::Vec2(0, FieldDestroyInfo::kSpringBehind)});
}

}  // namespace

LaidOutLevel layOutLevel(const LevelData& level, const LevelLayoutFacts& f) {
  LaidOutLevel out;
  const float a = level.additionInFirstPlayerZposition;
  out.ball = f.ballStart + pl::Vec2(0, a);

  SideAlternation teamSides{LevelInfo::kTeamSides};
  const pl::Vec2 B = f.teamOrigin;
  float x = B.x, z = B.y + a;
  for (size_t i = 0; i < level.PlayersInfo.size(); ++i) {
    const PlayerInfo& e = level.PlayersInfo[i];
    if (e.XPosition)
      x = *e.XPosition;
    else if (!e.StopRandomization)
      x = teamSides.next();
    z += level.distancebetweenplayer;
    pl::Vec2 at(x, z);
    std::string name = "Player " + std::to_string(i + 1);
    if (e.PassPlayer) {
      if (i == 0) {
        // Undoes the step just added, so the second entry stands one spacing from the first.
        x = B.x;
        z = B.y + a;
      }
      at = pl::Vec2(x, z);
      addHazards(out, e.FieldDestroy, true, i, at);
      if (!e.FieldDestroy.BarrelPlacement && e.FieldDestroy.SpringPlacement) name = BallSpringTrigger::kSkippedName;
    } else if (e.PenaltyKickPlayer) {
      // Only `at` changes; x and z stay on the row for later entries.
      at = onLastPiece(level, f, f.kickerSpot);
    }
    // Pushed for every entry, even one of neither kind, so indices match PlayersInfo.
    out.team.push_back(at);
    out.names.push_back(std::move(name));
  }

  SideAlternation opponentSides{LevelInfo::kOpponentSides};
  // The distance between a guard's two turning points.
  const float sweep = OpponentPlayerManager::kGuardFactor - AIController::kSweepTurnDistance;
  x = f.opponentOrigin.x;
  z = f.opponentOrigin.y + level.additionInFirstOpponentZPosition;
  for (size_t i = 0; i < level.OpponentPlayersInfo.size(); ++i) {
    const OpponentPlayerInfo& e = level.OpponentPlayersInfo[i];
    // A guard's drawn x is never used: he stands where the file says, or on his side's spot.
    if (e.XPosition)
      x = *e.XPosition;
    else if (!e.StopRandomization && !e.GuardOpponent)
      x = opponentSides.next();
    if (i >= 1) z += level.distancebetweenopponentplayer;
    pl::Vec2 at(x, z), end(x, z);
    if (e.GuardOpponent) {
      if (!e.XPosition) x = e.GuardOpponentRightDirection ? LevelInfo::kGuardRightStartX : LevelInfo::kGuardLeftStartX;
      at = end = pl::Vec2(x, z);
      end.x += e.GuardOpponentRightDirection ? sweep : -sweep;
    } else if (e.GoalKeeperOpponent) {
      at = end = onLastPiece(level, f, f.keeperSpot);
    }
    // The build gives the goalkeeper no hazards, whatever his entry asks for.
    if (!e.GoalKeeperOpponent) addHazards(out, e.FieldDestroy, false, i, at);
    out.opponents.push_back(at);
    out.sweepEnds.push_back(end);
  }
  return out;
}

}  // namespace passline
