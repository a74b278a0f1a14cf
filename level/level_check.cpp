#include "level/level_check.h"

#include <algorithm>
#include <cstdio>

#include "opponents/ai_controller.h"
#include "passing/ball_spring_trigger.h"

namespace passline {

namespace {

using Kind = LaidOutHazard::Kind;

// The closest two stretches come, a stretch of no length being a point. Sweeps all run along x,
// so two stretches never cross and the nearest ends tell.
float segmentsDistance(pl::Vec2 a, pl::Vec2 b, pl::Vec2 c, pl::Vec2 d) {
  return std::min({pl::distanceToSegment(a, c, d), pl::distanceToSegment(b, c, d), pl::distanceToSegment(c, a, b),
                   pl::distanceToSegment(d, a, b)});
}

std::string fixed(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2f", v);
  return s;
}

std::string teamEntry(size_t i) { return "PlayersInfo[" + std::to_string(i) + "]"; }
std::string opponentEntry(size_t i) { return "OpponentPlayersInfo[" + std::to_string(i) + "]"; }

class Checker {
 public:
  Checker(const LevelData& level, const LevelLayoutFacts& f)
      : level_(level), f_(f), at_(layOutLevel(level, f)) {}

  std::vector<LevelFinding> run() {
    ignoredFields();
    for (const LaidOutHazard& h : at_.hazards) hazard(h);
    duplicateNames();
    runnersOffLanes();
    runnersOnTeamMates();
    runnersParkOnBalls();
    overlaps();
    return std::move(out_);
  }

 private:
  void add(std::string entry, const char* id, std::string reason) {
    out_.push_back({level_.source, std::move(entry), id, std::move(reason)});
  }
  bool guard(size_t i) const { return level_.OpponentPlayersInfo[i].GuardOpponent; }
  bool fieldOpponent(size_t i) const { return !level_.OpponentPlayersInfo[i].GoalKeeperOpponent; }
  // The stretch an opponent covers: a guard's sweep, a point for the others.
  float reachOf(size_t i, pl::Vec2 p) const { return pl::distanceToSegment(p, at_.opponents[i], at_.sweepEnds[i]); }

  void ignoredFields() {
    for (size_t i = 0; i < level_.PlayersInfo.size(); ++i) {
      const PlayerInfo& e = level_.PlayersInfo[i];
      const FieldDestroyInfo& fd = e.FieldDestroy;
      const std::string at = teamEntry(i) + ".FieldDestroy";
      if (e.PenaltyKickPlayer && (fd.BarrelPlacement || fd.SpringPlacement))
        add(at, "ignored-field", "the penalty-kick player gets no barrel or spring board");
      else if (fd.BarrelPlacement && fd.SpringPlacement)
        add(at + ".SpringPlacement", "ignored-field", "a barrel takes precedence: no spring board is placed");
    }
    for (size_t i = 0; i < level_.OpponentPlayersInfo.size(); ++i) {
      const OpponentPlayerInfo& e = level_.OpponentPlayersInfo[i];
      const FieldDestroyInfo& fd = e.FieldDestroy;
      const std::string at = opponentEntry(i) + ".FieldDestroy";
      if (fd.HurdlePlacement) add(at + ".HurdlePlacement", "ignored-field", "hurdles stand only before team players");
      if (e.GoalKeeperOpponent && (fd.BarrelPlacement || fd.SpringPlacement))
        add(at, "ignored-field", "the goalkeeper gets no barrel or spring board");
      else if (fd.BarrelPlacement && fd.SpringPlacement)
        add(at + ".SpringPlacement", "ignored-field", "a barrel takes precedence: no spring board is placed");
    }
  }

  void hazard(const LaidOutHazard& h) {
    const bool barrel = h.kind == Kind::Barrel;
    const std::string entry = (h.team ? teamEntry(h.owner) : opponentEntry(h.owner)) + ".FieldDestroy." +
                              (barrel ? "BarrelPlacement" : "SpringPlacement");
    const char* what = barrel ? "the barrel" : "the spring board";
    const float extent = barrel ? f_.barrelRadius : f_.springHalfWidth;
    const float kickerZ = at_.team.empty() ? 0 : at_.team.back().y;
    if (h.at.y + extent < at_.ball.y - f_.ballRadius) {
      add(entry, "hazard-behind-ball",
          std::string(what) + " stands behind the ball's start (z " + fixed(h.at.y) + " < " + fixed(at_.ball.y) +
              "): no pass goes back there");
      return;
    }
    if (h.at.y - extent > kickerZ) {
      add(entry, "hazard-past-kicker",
          std::string(what) + " stands past the penalty-kick player (z " + fixed(h.at.y) + " > " + fixed(kickerZ) +
              "): no pass goes there");
      return;
    }
    barrel ? barrelReach(h, entry) : springReceiver(h, entry);
  }

  // A board throws to the nearest team-mate ahead of it, passing over the one it stands at.
  void springReceiver(const LaidOutHazard& h, const std::string& entry) {
    for (size_t i = 0; i < at_.team.size(); ++i)
      if (at_.names[i] != BallSpringTrigger::kSkippedName && at_.team[i].y > h.at.y &&
          glm::length(at_.team[i] - h.at) < BallSpringTrigger::kReach)
        return;
    add(entry, "spring-no-receiver", "no team-mate stands ahead of the spring board within its reach: it throws nowhere");
  }

  void barrelReach(const LaidOutHazard& h, const std::string& entry) {
    bool reachesSomebody = false;
    for (size_t i = 0; i < at_.opponents.size(); ++i) {
      if (!fieldOpponent(i)) continue;
      const float d = reachOf(i, h.at);
      reachesSomebody |= d <= f_.blastRadius + f_.opponentHalfWidth;
      if (guard(i) && d <= f_.grabPull + f_.ballRadius + f_.barrelRadius)
        add(entry, "barrel-on-sweep",
            "the barrel stands on the sweep of the guard " + opponentEntry(i) +
                ": a ball he takes is pulled into it, and the blast knocks him down holding it");
    }
    if (!reachesSomebody)
      add(entry, "barrel-reaches-nobody",
          "no opponent comes within the barrel's blast (" + fixed(f_.blastRadius) + "): it never matters");
  }

  void duplicateNames() {
    for (size_t i = 0; i < at_.names.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (at_.names[i] == at_.names[j]) {
          add(teamEntry(i), "duplicate-name",
              "is named \"" + at_.names[i] + "\" as " + teamEntry(j) +
                  " is (a team spring board renames its player): scripts cannot tell them apart by name");
          break;
        }
  }

  // Passes run between the team-mates' spots; a runner farther out than his touch from all
  // of them never meets a ball nobody steers to him.
  void runnersOffLanes() {
    if (at_.team.empty()) return;
    float lo = at_.team[0].x, hi = lo;
    for (const pl::Vec2& p : at_.team) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    const float touch = f_.opponentHalfWidth + f_.ballRadius;
    for (size_t i = 0; i < at_.opponents.size(); ++i) {
      if (!level_.OpponentPlayersInfo[i].RunningOpponent) continue;
      const float x = at_.opponents[i].x;
      if (x < lo - touch || x > hi + touch)
        add(opponentEntry(i), "runner-off-lanes",
            "the running opponent stands at x " + fixed(x) + ", outside every lane the team plays along (x " +
                fixed(lo) + " to " + fixed(hi) + "): no straight pass comes near him");
    }
  }

  // A runner stands still until a pass comes near; one beside a team-mate's feet leaves no
  // room for the ball between his volume and the team-mate's.
  void runnersOnTeamMates() {
    const float apart = f_.opponentHalfWidth + f_.receiveHalfWidth + 2 * f_.ballRadius;
    for (size_t i = 0; i < at_.opponents.size(); ++i) {
      if (!level_.OpponentPlayersInfo[i].RunningOpponent) continue;
      for (size_t k = 0; k < at_.team.size(); ++k)
        if (glm::length(at_.opponents[i] - at_.team[k]) < apart)
          add(opponentEntry(i), "runner-on-teammate",
              "the running opponent stands " + fixed(glm::length(at_.opponents[i] - at_.team[k])) + " from " +
                  teamEntry(k) + ": no pass gets to him without touching the opponent");
    }
  }

  // A pass coming within reach makes a runner walk back towards the start of the pitch; a held
  // ball he walks into stops him there for good. Straight ahead of a team-mate, near enough for
  // the pass to that team-mate to set him off before it is received (its volume's edge), he
  // walks into the ball at the team-mate's feet unless it leaves within a few seconds, and the
  // level is locked.
  void runnersParkOnBalls() {
    const float walk = AIController::kWalkAwaySpeed * (AIController::kWalkAwayFrames + 1) / 60.0f;
    const float side = f_.opponentHalfWidth + f_.ballRadius + f_.heldBallSide;
    for (size_t i = 0; i < at_.opponents.size(); ++i) {
      if (!level_.OpponentPlayersInfo[i].RunningOpponent) continue;
      const pl::Vec2 r = at_.opponents[i];
      for (size_t k = 1; k < at_.team.size(); ++k) {
        const pl::Vec2 p = at_.team[k];
        const float ahead = r.y - p.y;
        if (std::abs(r.x - p.x) < side && ahead > 0 && ahead < walk &&
            glm::length(r - p) <= AIController::kBackAwayReach - f_.receiveHalfWidth - f_.ballRadius) {
          add(opponentEntry(i), "runner-parks-on-ball",
              "the running opponent stands " + fixed(r.y - p.y) + " straight ahead of " + teamEntry(k) +
                  ": backing away from the pass to him, he walks into the ball at his feet and stays there");
          break;
        }
      }
    }
  }

  void overlaps() {
    for (size_t i = 0; i < at_.opponents.size(); ++i)
      for (size_t j = 0; j < i; ++j) {
        if (!fieldOpponent(i) || !fieldOpponent(j)) continue;
        const float d = segmentsDistance(at_.opponents[i], at_.sweepEnds[i], at_.opponents[j], at_.sweepEnds[j]);
        if (d < 2 * f_.opponentHalfWidth)
          add(opponentEntry(i), "opponents-overlap",
              "meets " + opponentEntry(j) + " where they stand or sweep (" + fixed(d) +
                  " apart): they push each other out of place");
      }
  }

  const LevelData& level_;
  const LevelLayoutFacts& f_;
  LaidOutLevel at_;
  std::vector<LevelFinding> out_;
};

}  // namespace

std::vector<LevelFinding> checkLevel(const LevelData& level, const LevelLayoutFacts& facts) {
  return Checker(level, facts).run();
}

}  // namespace passline
