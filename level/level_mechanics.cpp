#include "level/level_mechanics.h"

#include "platform/core/math.h"

namespace passline {

namespace {

// A running opponent whose touch reaches the straight stretch from one team-mate's spot to the
// next: the pass drawn straight would be his, so it has to bow round him.
bool runnerOnAStraightPass(const LevelData& level, const LevelLayoutFacts& f) {
  const LaidOutLevel at = layOutLevel(level, f);
  const float touch = f.opponentHalfWidth + f.ballRadius;
  for (size_t i = 0; i < at.opponents.size() && i < level.OpponentPlayersInfo.size(); ++i) {
    if (!level.OpponentPlayersInfo[i].RunningOpponent) continue;
    for (size_t k = 1; k < at.team.size(); ++k)
      if (pl::distanceToSegment(at.opponents[i], at.team[k - 1], at.team[k]) < touch) return true;
  }
  return false;
}

}  // namespace

LevelMechanics mechanicsOf(const LevelData& level, const LevelLayoutFacts* layout) {
  LevelMechanics m;
  const auto set = [&m](Mechanic k, bool on) { m.on[static_cast<int>(k)] = m.on[static_cast<int>(k)] || on; };
  const auto hazards = [&](const FieldDestroyInfo& f) {
    set(Mechanic::Barrel, f.BarrelPlacement);
    set(Mechanic::Spring, f.SpringPlacement && !f.BarrelPlacement);  // a barrel takes the place of a spring
  };
  for (const PlayerInfo& p : level.PlayersInfo) {
    hazards(p.FieldDestroy);
    set(Mechanic::Hurdle, p.FieldDestroy.HurdlePlacement);
  }
  for (const OpponentPlayerInfo& o : level.OpponentPlayersInfo) {
    set(Mechanic::Runner, o.RunningOpponent);
    set(Mechanic::Guard, o.GuardOpponent);
    if (!o.GoalKeeperOpponent) hazards(o.FieldDestroy);  // a goalkeeper gets none
  }
  if (layout) set(Mechanic::CurvedPass, runnerOnAStraightPass(level, *layout));
  return m;
}

}  // namespace passline
