// The shipped catalogue: every level is accepted, builds without a line in the error log,
// and puts everybody on the pitch in playing order; together the levels use every idea.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/templates.h"
#include "game_fixture.h"
#include "level/level_catalogue.h"
#include "level/level_info.h"
#include "level/level_layout.h"
#include "level/level_manager.h"
#include "level/play_area_info.h"
#include "opponents/ai_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// Holds the level files that ship to what the game needs of them. The catalogue test reads them
// together as data; the ShippedLevel tests build one level per run in an engine and look at what
// stands on the pitch; expectLaidOutAsBuilt compares that pitch with the plan from layOutLevel.
// The first two start from the shipped folder in the source tree, so a new level file is taken in
// without a change here, while a level written by hand puts unusual placements to the same
// comparison.
const std::string kShipped = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";

TEST(StarterCatalogue, HoldsTwentyLevelsWithEveryIdea) {
  LevelCatalogue cat = loadLevelCatalogue(kShipped, content::templateFacts());
  ASSERT_TRUE(cat.errors.empty()) << cat.errors[0];
  EXPECT_GE(cat.levels.size(), 20u);
  int tutorial = 0, bonus = 0, guards = 0, runners = 0, barrels = 0, springs = 0, hurdles = 0;
  for (const LevelData& l : cat.levels) {
    tutorial += l.showToturialImage;
    bonus += l.bonusLevel;
    for (auto& o : l.OpponentPlayersInfo) guards += o.GuardOpponent, runners += o.RunningOpponent;
    for (auto& p : l.PlayersInfo) {
      barrels += p.FieldDestroy.BarrelPlacement;
      // An entry with both a spring and a barrel counts as a barrel.
      springs += p.FieldDestroy.SpringPlacement && !p.FieldDestroy.BarrelPlacement;
      hurdles += p.FieldDestroy.HurdlePlacement;
    }
  }
  EXPECT_EQ(tutorial, 1) << "one level teaches the spring board";
  EXPECT_GE(bonus, 1);
  // The product is zero as soon as one kind is absent, for instance with 6 guards and 0 runners,
  // so one check covers all five.
  EXPECT_GT(guards * runners * barrels * springs * hurdles, 0);
  for (auto& o : cat.levels.front().OpponentPlayersInfo)
    EXPECT_TRUE(o.GoalKeeperOpponent) << "the first level has nobody in the way but the goalkeeper";
}

class ShippedLevel : public GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Builds the shipped level GetParam() as the simulator runs it: with the shipped settings,
  // which hold the services' keys.
  void buildShipped() {
    // The game is given a copy in the test's own folder, so it does not run on the shipped files
    // themselves.
    for (auto& f : std::filesystem::directory_iterator(kShipped)) std::filesystem::copy(f.path(), levelsDir);
    pl::EngineOptions eo;
    eo.settings = pl::Settings::load(std::string(PASSLINE_SOURCE_DIR) + "/data/settings.toml");
    eo.settings.writeEventFiles = false;
    engine = pl::createEngine(eo);
    GameOptions options;
    options.levelsDir = levelsDir.string();
    options.startScene = kGamePlayScene;
    options.testLevel = GetParam();
    std::vector<std::string> errors;
    ASSERT_TRUE(installGame(*engine, options, errors)) << errors[0];
    frames(2);  // the level is built on the first frame
  }
};

TEST_P(ShippedLevel, BuildsCleanlyWithEverybodyOnThePitchInOrder) {
  buildShipped();
  // Warnings fail the test too, and ADD_FAILURE does not stop it, so one run lists them all.
  for (const pl::log::Line& line : pl::log::lines())
    if (line.level >= pl::log::Level::warn) ADD_FAILURE() << line.text;

  LevelInfo& level = *pl::service<LevelManager>()->CurrentLevel;
  const PlayAreaInfo& last = *level.groundParts.back();
  const float goalLine = last.GoalPosition->position().z;
  const float centre = last.GoalPosition->position().x;
  auto onPitch = [&](const pl::Transform& t) { return std::abs(t.position().x - centre) < content::kPitchHalfWidth; };
  // Lets the first team-mate stand anywhere beyond -0.5. After that each must be more than 0.5
  // further on than the one before: after 3.0, the next needs more than 3.5.
  float z = -1;
  const auto& team = pl::service<PlayerManager>()->Players.at(0).players;
  ASSERT_EQ(team.size(), level.data.PlayersInfo.size());
  for (auto& p : team) {
    SCOPED_TRACE(level.data.source + ": " + p->gameObject().name());
    EXPECT_GT(p->transform().position().z, z + 0.5f) << "team-mates stand apart, in playing order";
    z = p->transform().position().z;
    EXPECT_TRUE(onPitch(p->transform()));
  }
  EXPECT_LT(z, goalLine);
  // The loop leaves z at the last team-mate, whose place is the measure for the opponents: with it
  // at 20, a field opponent must stand before 19.7 and the goalkeeper beyond 20.
  const float kicker = z;
  for (auto& o : pl::service<OpponentPlayerManager>()->OpponentPlayers.at(0).players) {
    SCOPED_TRACE(level.data.source + ": " + o->gameObject().name());
    EXPECT_TRUE(onPitch(o->transform()));
    if (o->GoalKeeper) {
      EXPECT_GT(o->transform().position().z, kicker);
    } else {
      EXPECT_LT(o->transform().position().z, kicker - 0.3f) << "field opponents stand before the penalty kick";
    }
  }
}

// The level check reads a level through its layout; the layout must be the build's.
void expectLaidOutAsBuilt(pl::Engine& engine) {
  const LevelInfo& level = *pl::service<LevelManager>()->CurrentLevel;
  SCOPED_TRACE(level.data.source);
  const LaidOutLevel plan = layOutLevel(level.data, *content::templateFacts().layout);
  // The plan is seen from above: the y of its points is the world's z, so comparing h.at.y with
  // at.y further down compares depth along the pitch.
  auto flat = [](pl::Vec3 p) { return pl::Vec2(p.x, p.z); };
  auto near = [](pl::Vec2 a, pl::Vec2 b, float slack) { return glm::length(a - b) <= slack; };
  constexpr float kExact = 1e-4f;
  EXPECT_TRUE(near(flat(pl::service<PlayerManager>()->Ball->transform().position()), plan.ball, kExact));
  const auto& team = pl::service<PlayerManager>()->Players.at(0).players;
  ASSERT_EQ(team.size(), plan.team.size());
  for (size_t i = 0; i < team.size(); ++i) {
    EXPECT_TRUE(near(flat(team[i]->transform().position()), plan.team[i], kExact)) << "PlayersInfo[" << i << "]";
    EXPECT_EQ(team[i]->gameObject().name(), plan.names[i]);
  }
  const auto& opponents = pl::service<OpponentPlayerManager>()->OpponentPlayers.at(0).players;
  ASSERT_EQ(opponents.size(), plan.opponents.size());
  // Opponents are compared by the place recorded for them, not by where their transform is now,
  // since frames have already run by then.
  for (size_t i = 0; i < opponents.size(); ++i)
    EXPECT_TRUE(near(flat(opponents[i]->MyOriginalPosition), plan.opponents[i], kExact)) << "OpponentPlayersInfo[" << i << "]";
  size_t built = 0;
  for (auto& obj : engine.objects()) {
    if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
    const bool barrel = obj->name() == "newB", spring = obj->name() == "newS";
    if (!barrel && !spring) continue;
    ++built;
    const pl::Vec2 at = flat(obj->transform().position());
    bool planned = false;
    // A barrel must stand where planned to within 0.0001. A spring may lie up to kSpringJitter to
    // either side in x, but its depth is held as tightly as a barrel's.
    for (const LaidOutHazard& h : plan.hazards)
      planned |= (h.kind == LaidOutHazard::Kind::Barrel) == barrel && std::abs(h.at.y - at.y) < kExact &&
                 std::abs(h.at.x - at.x) <= (spring ? FieldDestroyInfo::kSpringJitter : 0) + kExact;
    EXPECT_TRUE(planned) << obj->name() << " at " << at.x << ", " << at.y;
  }
  // The loop looks from the built hazards to the plan; the count catches a planned one that was
  // never built.
  EXPECT_EQ(built, plan.hazards.size());
}

TEST_P(ShippedLevel, TheLevelCheckSeesTheLevelAsBuilt) {
  buildShipped();
  expectLaidOutAsBuilt(*engine);
}

// Every level file that ships, counted when the tests are listed.
int shippedLevels() {
  int n = 0;
  for (auto& f : std::filesystem::directory_iterator(kShipped)) n += f.path().extension() == ".json";
  return n;
}

// Levels are numbered from 1 and Range leaves out its end, hence the + 1: 20 files give levels 1
// to 20.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(1, shippedLevels() + 1));

// Entries placed by the file's XPosition, among ones placed by the side alternation.
class LaidOutLevel_ : public GameFixture {};
// One level holds the cases side by side: a given XPosition with and without a hazard, an
// XPosition of 0.0, StopRandomization on both sides, and entries left to the default.
TEST_F(LaidOutLevel_, EntriesPlacedByTheFileStandWhereTheCheckSeesThem) {
  std::ofstream(levelsDir / "001-lanes.json") << R"({"PlayAreaLength": 3, "distancebetweenopponentplayer": 1.2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "XPosition": 1.1}, {"PassPlayer": true},
                    {"PassPlayer": true, "StopRandomization": true, "FieldDestroy": {"SpringPlacement": true}},
                    {"PassPlayer": true, "XPosition": 0.0, "FieldDestroy": {"BarrelPlacement": true}},
                    {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"RunningOpponent": true, "XPosition": 0.9}, {"GuardOpponent": true, "XPosition": 0.6},
                            {"RunningOpponent": true, "StopRandomization": true}, {"RunningOpponent": true},
                            {"GoalKeeperOpponent": true}]})";
  boot();
  frames(2);
  // Makes sure the file written above is the one played; another level could match its own plan
  // and pass without testing these entries.
  ASSERT_EQ(playedLevel(), "001-lanes.json");
  expectLaidOutAsBuilt(*engine);
}

TEST(LevelTemplateFacts, AHurdleAsksForATeamTemplateWithHurdles) {
  const char* text = R"({"PlayersInfo": [{"PassPlayer": true},
      {"PassPlayer": true, "FieldDestroy": {"HurdlePlacement": true}}, {"PenaltyKickPlayer": true}]})";
  LevelData level;
  std::string error;
  // The same text is refused or accepted by the facts alone: with 0 hurdles the error names
  // PlayersInfo[1], the second player; with the template's own facts it parses.
  LevelTemplateFacts noHurdles;
  noHurdles.teamPlayerHurdles = 0;
  EXPECT_FALSE(parseLevel(text, level, error, noHurdles));
  EXPECT_EQ(error, "PlayersInfo[1].FieldDestroy.HurdlePlacement: the team-player template carries no hurdles");
  EXPECT_TRUE(parseLevel(text, level, error, content::templateFacts())) << error;

  auto engine = pl::createEngine({});
  pl::GameObject& player = engine->createObject("Player");
  // Counts the hurdles really built on a bare object, so a change to buildHurdles that is not
  // carried over to the facts fails here.
  EXPECT_EQ(static_cast<int>(content::buildHurdles(*engine, player.transform()).size()),
            content::templateFacts().teamPlayerHurdles)
      << "the facts the level files are checked against are the template's";
}

}  // namespace
}  // namespace passline::testing
