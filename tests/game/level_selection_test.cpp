// Choosing the level: the saved order applied to the catalogue, test levels, the reshuffle,
// a catalogue that changed under a saved order, and the level progress measure.
#include "game_fixture.h"
#include "level/level_errors.h"
#include "level/level_info.h"
#include "level/level_manager.h"
#include "level/stadium_manager.h"
#include "passing/player_manager.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "session/game_keys.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class LevelSelection : public GameFixture {
 protected:
  LevelManager& lm() { return *pl::service<LevelManager>(); }
  std::string hud() { return engine->find("GamePlayLevelNumberText")->getComponent<pl::Text>()->text(); }
  void seedStore(std::initializer_list<std::pair<const char*, pl::StoreValue>> values) {
    seeds_.assign(values.begin(), values.end());
  }
  void start(int levels, GameOptions o = {}) {
    writeLevels(levels);
    boot(kStartupScene, o);  // the start-up scene does not touch the progress
    for (auto& [k, v] : seeds_) {
      if (auto* i = std::get_if<int32_t>(&v))
        store().setInt(k, *i);
      else
        store().setString(k, std::get<std::string>(v));
    }
    engine->system<pl::SceneManager>()->loadSceneImmediately(kGamePlayScene);
    frames(2);
  }
  std::vector<std::pair<const char*, pl::StoreValue>> seeds_;
};

TEST_F(LevelSelection, AFreshStorePlaysTheFirstTemplateInDesignerOrder) {
  start(5);
  EXPECT_EQ(store().getString("LevelsRandomizationOrder", ""), R"({"order":[0,1,2,3,4]})");
  EXPECT_EQ(playedLevel(), "001.json");
  EXPECT_EQ(hud(), "Level 1");
  for (int p = 0; p < 5; ++p) EXPECT_EQ(lm().Levels[p]->gameObject().name(), std::to_string(p));
  EXPECT_EQ(store().getInt("AllLevelCount", -1), 1);
}

TEST_F(LevelSelection, TheSavedOrderDecidesWhatIndexOnePlays) {
  seedStore({{"GameVersion1", 1}, {"LevelsRandomizationOrder", std::string(R"({"order":[2,0,1]})")}, {"LevelIndex", 1},
             {"Level", 7}});
  start(3);
  EXPECT_EQ(playedLevel(), "003.json");
  EXPECT_EQ(hud(), "Level 7");
  EXPECT_EQ(lm().Levels[0]->gameObject().name(), "2");
  EXPECT_EQ(lm().Levels[1]->gameObject().name(), "0");
  EXPECT_EQ(lm().Levels[2]->gameObject().name(), "1");
}

TEST_F(LevelSelection, ATestLevelPlaysThatTemplateAndShowsOneMore) {
  GameOptions o;
  o.testLevel = 3;
  start(5, o);
  EXPECT_EQ(playedLevel(), "003.json");
  EXPECT_EQ(hud(), "Level 4");
}

TEST_F(LevelSelection, TheReshuffleStoresAPermutationAndCountsThePass) {
  start(6);
  lm().LevelsArrayReshuffle();
  auto order = pl::service<GameKeys>()->GetLevelRandomizationOrder();
  ASSERT_TRUE(order.has_value());
  std::vector<int32_t> sorted = order->order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(store().getInt("AllLevelPassage", -1), 2);
}

TEST_F(LevelSelection, ABrokenOrderOrAnIndexOutsideTheCatalogueIsRepairedKeepingTheLevel) {
  struct Case {
    const char* order;
    int index;
    const char* played;  // the level file of the template played
    int indexAfter;      // the saved index once the level has started
    pl::Err repair;      // the repair logged, if any
  };
  const pl::Err refit = err::LevelOrderRefit, outside = err::LevelIndexOutside, none = pl::Err::None;
  // Three templates A, B, C in 001.json … 003.json; [2,1,0] plays them as C, B, A.
  const Case cases[] = {
      {R"({"order":[1,0]})", 2, "002.json", 2, refit},  // a damaged order starts over in designer order
      {R"({"order":[0,0,1]})", 1, "001.json", 1, refit},
      {R"({"order":[0,1,5]})", 3, "003.json", 3, refit},
      {"garbage", 2, "002.json", 2, refit},
      {R"({"order":[2,1,0]})", -1, "003.json", 1, outside},  // below the catalogue: its first level
      {R"({"order":[2,1,0]})", 0, "003.json", 1, outside},
      {R"({"order":[2,1,0]})", 1, "003.json", 1, none},
      {R"({"order":[2,1,0]})", 3, "001.json", 3, none},
      {R"({"order":[2,1,0]})", 4, "003.json", 1, outside},  // beyond it: wraps round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " at index " + std::to_string(c.index));
    pl::log::clearLines();
    seedStore({{"GameVersion1", 1}, {"LevelsRandomizationOrder", std::string(c.order)}, {"LevelIndex", c.index},
               {"Level", 12}, {"Coins", 77}});
    start(3);
    auto order = pl::service<GameKeys>()->GetLevelRandomizationOrder();
    ASSERT_TRUE(order.has_value());
    std::vector<int32_t> sorted = order->order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(playedLevel(), c.played);
    EXPECT_EQ(store().getInt("LevelIndex", -1), c.indexAfter);
    EXPECT_EQ(hud(), "Level 12") << "the player's level is kept";
    EXPECT_EQ(store().getInt("Coins", -1), 77);
    for (pl::Err id : {refit, outside}) EXPECT_EQ(pl::log::has(id), c.repair == id) << "a repair, and only a repair, is logged";
    engine.reset();
    std::filesystem::remove_all(levelsDir);
    std::filesystem::create_directories(levelsDir);
  }
}

TEST_F(LevelSelection, ProgressIsTheShareOfTheWayToTheGoalAlongThePitch) {
  start(2);
  StadiumManager& st = *pl::service<StadiumManager>();
  pl::Transform& goal = engine->createObject("GoalReachPoint").transform();
  goal.setPosition(pl::Vec3(3, 0, 8));  // 3 to the side: only the length of the pitch counts
  st.GoalReachPoint = &goal;
  pl::Transform& ball = pl::service<PlayerManager>()->Ball->transform();
  ball.setPosition(pl::Vec3(0, 0.03f, 0));
  st.CalculateTotalDistanceofGoalFromBall();
  EXPECT_FLOAT_EQ(st.TotalDistanceOfGoalFromBall, 8);
  struct Case {
    float z;
    int progress;
  };
  for (Case c : {Case{0, 0}, Case{4, 50}, Case{-2, 0}, Case{8, 100}, Case{6, 75}}) {
    ball.setPosition(pl::Vec3(-1, 0.03f, c.z));
    EXPECT_EQ(lm().getLevelProgress(), c.progress) << "ball at z " << c.z;
  }
  st.GoalReachPoint = nullptr;  // a level without a goal measures no way to go
  st.CalculateTotalDistanceofGoalFromBall();
  ball.setPosition(pl::Vec3(0, 0.03f, 4));
  EXPECT_EQ(lm().getLevelProgress(), 0) << "no distance to cover is no progress, not a finished level";
}

}  // namespace
}  // namespace passline::testing
