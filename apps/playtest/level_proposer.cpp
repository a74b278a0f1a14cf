/*
 * Draws a level from seeded dice and writes a level as JSON text. Difficulty turns into chances
 * that are compared with successive rolls, and the LevelData built that way can go straight to the
 * writer. The rolls come from one sequence, so adding, dropping or reordering a draw changes what
 * a given seed produces from that point on.
 */
#include "apps/playtest/level_proposer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/game_host/bot_skill.h"

namespace passline::playtest {

namespace {

// An empty list allows every mechanic; otherwise the name must match exactly.
bool allowed(const DraftKnobs& k, const char* mechanic) {
  return k.mechanics.empty() || std::find(k.mechanics.begin(), k.mechanics.end(), mechanic) != k.mechanics.end();
}

std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s += '0';
  return s;
}

// The fragment starts with a comma because it follows a key already written in the same entry;
// with no hazard set it is empty and the entry simply closes.
std::string hazards(const FieldDestroyInfo& f) {
  std::string out;
  for (auto [on, name] : {std::pair{f.BarrelPlacement, "BarrelPlacement"}, {f.SpringPlacement, "SpringPlacement"},
                          {f.HurdlePlacement, "HurdlePlacement"}})
    if (on) out += std::string(out.empty() ? "" : ", ") + "\"" + name + "\": true";
  return out.empty() ? out : ", \"FieldDestroy\": {" + out + "}";
}

}  // namespace

LevelData draftLevel(uint64_t seed, const DraftKnobs& k) {
  SkillDice dice(seed);
  // At difficulty 0.5 the pass count is 2 + 4, give or take 1, so 5 to 7; at 0 the lower clamp
  // keeps it at 2 or more.
  const float hard = static_cast<float>(std::clamp(k.difficulty, 0.0, 1.0));
  LevelData l;
  // More passes, closer defence and more hazards as the level gets harder.
  const int passes = std::clamp(static_cast<int>(std::lround(2 + hard * 8 + dice.uniform(-1, 1))), 2, 11);
  // Rounded to steps of 0.05, which the two decimals of the level text can hold.
  l.distancebetweenplayer = std::round(dice.uniform(1.3f, 1.7f) * 20) / 20;
  const float d = l.distancebetweenplayer;
  // With 6 passes 1.5 apart this is (7.5 + 3) / 4 = 2.625, rounded up to 3.
  l.PlayAreaLength = std::max(1, static_cast<int>(std::ceil(((passes - 1) * d + 3) / 4)));

  for (int i = 0; i < passes; ++i) {
    PlayerInfo p;
    p.PassPlayer = true;
    if (i > 0) {
      // One roll serves both barrel and spring, so a player gets at most one of them. At
      // difficulty 0.5 a barrel needs a roll below 0.4 and a spring one above 0.88.
      const float roll = dice.uniform(0, 1);
      // Barrels beside the team-mates, with guards sweeping past them, are what beats
      // beginners most: their straight passes meet the sweeps the blasts set going.
      if (allowed(k, "barrel") && roll < 0.1f + 0.6f * hard)
        p.FieldDestroy.BarrelPlacement = true;
      else if (allowed(k, "spring") && roll > 0.92f - 0.08f * hard)
        p.FieldDestroy.SpringPlacement = true;
      // The hurdle has a roll of its own and can join a barrel or spring. When hurdles are not
      // allowed the roll is not drawn, which shifts the later ones.
      p.FieldDestroy.HurdlePlacement = allowed(k, "hurdle") && dice.uniform(0, 1) < 0.05f + 0.25f * hard;
    }
    l.PlayersInfo.push_back(p);
  }
  PlayerInfo kicker;
  kicker.PenaltyKickPlayer = true;
  l.PlayersInfo.push_back(kicker);

  // The opponents stand between team-mates: in every gap, or in every other one when the
  // level is meant to be easy.
  const bool runners = allowed(k, "runner"), guards = allowed(k, "guard");
  if ((runners || guards) && passes > 1) {
    const bool everyGap = dice.uniform(0, 1) < 0.3f + 1.4f * hard;
    l.distancebetweenopponentplayer = everyGap ? d : 2 * d;
    // Half the spacing, to a hundredth. With 6 passes and d = 1.5 the loop visits 0.75, 2.25,
    // 3.75, 5.25 and 6.75, five opponents; at double spacing it visits 0.75, 3.75 and 6.75. z is
    // not stored in the records, it only decides how many are added.
    l.additionInFirstOpponentZPosition = std::round(d * 50) / 100;
    const float span = (passes - 1) * d;
    for (float z = l.additionInFirstOpponentZPosition; z < span; z += l.distancebetweenopponentplayer) {
      OpponentPlayerInfo o;
      // A roll is drawn only when both kinds are allowed; with one kind allowed the choice is
      // already made.
      const bool guard = guards && (!runners || dice.uniform(0, 1) < 0.5f + 0.4f * hard);
      if (guard) {
        o.GuardOpponent = true;
        o.GuardOpponentRightDirection = dice.uniform(0, 1) < 0.5f;
      } else {
        o.RunningOpponent = true;
        // Now and then a runner right on the straight line between the lanes: the pass must
        // curve round him.
        if (dice.uniform(0, 1) < 0.35f * hard) o.XPosition = 0.55f;
      }
      if (allowed(k, "barrel") && dice.uniform(0, 1) < 0.1f * hard) o.FieldDestroy.BarrelPlacement = true;
      l.OpponentPlayersInfo.push_back(o);
    }
  }
  // Added last and whatever the knobs say, so a draft has at least this one opponent.
  OpponentPlayerInfo keeper;
  keeper.GoalKeeperOpponent = true;
  l.OpponentPlayersInfo.push_back(keeper);
  return l;
}

std::string levelFileText(const LevelData& l) {
  const LevelData defaults;
  std::string s = "{\n  \"PlayAreaLength\": " + std::to_string(l.PlayAreaLength);
  // Leaves out a value exactly equal to that of a default LevelData. The comma can lead each field
  // because PlayAreaLength is written unconditionally before them.
  auto field = [&](const char* name, float v, float def) {
    if (v != def) s += ",\n  \"" + std::string(name) + "\": " + number(v);
  };
  field("distancebetweenplayer", l.distancebetweenplayer, defaults.distancebetweenplayer);
  field("distancebetweenopponentplayer", l.distancebetweenopponentplayer, defaults.distancebetweenopponentplayer);
  field("additionInFirstPlayerZposition", l.additionInFirstPlayerZposition, defaults.additionInFirstPlayerZposition);
  field("additionInFirstOpponentZPosition", l.additionInFirstOpponentZPosition, defaults.additionInFirstOpponentZPosition);
  if (l.showToturialImage) s += ",\n  \"showToturialImage\": true";
  if (l.bonusLevel) s += ",\n  \"bonusLevel\": true";
  s += ",\n  \"PlayersInfo\": [";
  for (size_t i = 0; i < l.PlayersInfo.size(); ++i) {
    const PlayerInfo& p = l.PlayersInfo[i];
    s += std::string(i ? "," : "") + "\n    {" + (p.PassPlayer ? "\"PassPlayer\": true" : "\"PenaltyKickPlayer\": true");
    if (p.StopRandomization) s += ", \"StopRandomization\": true";
    // Tests whether a position is set, not whether it is non-zero: a set 0 is written as 0.0.
    if (p.XPosition) s += ", \"XPosition\": " + number(*p.XPosition);
    s += hazards(p.FieldDestroy) + "}";
  }
  s += "\n  ],\n  \"OpponentPlayersInfo\": [";
  for (size_t i = 0; i < l.OpponentPlayersInfo.size(); ++i) {
    const OpponentPlayerInfo& o = l.OpponentPlayersInfo[i];
    s += std::string(i ? "," : "") + "\n    {" +
         (o.RunningOpponent ? "\"RunningOpponent\": true"
          : o.GuardOpponent ? "\"GuardOpponent\": true"
                            : "\"GoalKeeperOpponent\": true");
    if (o.GuardOpponentRightDirection) s += ", \"GuardOpponentRightDirection\": true";
    if (o.StopRandomization) s += ", \"StopRandomization\": true";
    if (o.XPosition) s += ", \"XPosition\": " + number(*o.XPosition);
    s += hazards(o.FieldDestroy) + "}";
  }
  return s + "\n  ]\n}\n";
}

}  // namespace passline::playtest
