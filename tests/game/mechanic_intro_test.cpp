// The cards that teach each new idea once: which level first has each idea, read from the level
// files; the card on a fresh store, its button, and a restart that does not bring it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "content/templates.h"
#include "level/level_catalogue.h"
#include "level/level_mechanics.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "level/mechanic_intro_handler.h"
#include "tests/game/passing_fixture.h"

namespace passline::testing {
namespace {

TEST(MechanicIntro, EachIdeaFirstComesInTheLevelTheCatalogueIntroducesItWith) {
  const LevelTemplateFacts templates = content::templateFacts();  // kept: the layout facts live in it
  const LevelCatalogue cat = loadLevelCatalogue(std::string(PASSLINE_SOURCE_DIR) + "/data/levels", templates);
  ASSERT_TRUE(cat.errors.empty());
  const LevelLayoutFacts& facts = *templates.layout;
  // The levels that bring each idea in, as docs/levels.md tells them; the first runner already
  // stands within touch of the straight pass, so his level is the first that needs a curve.
  const std::pair<Mechanic, const char*> first[] = {
      {Mechanic::Runner, "003-the-first-runner.json"}, {Mechanic::Guard, "004-one-guard.json"},
      {Mechanic::Spring, "005-spring-school.json"},    {Mechanic::Barrel, "006-barrel-blast.json"},
      {Mechanic::Hurdle, "009-hurdle-on-its-own.json"}, {Mechanic::CurvedPass, "003-the-first-runner.json"},
  };
  for (auto [m, file] : first) {
    std::string found;
    for (const LevelData& l : cat.levels)
      if (mechanicsOf(l, &facts).has(m)) {
        found = std::filesystem::path(l.source).filename().string();
        break;
      }
    EXPECT_EQ(found, file) << MechanicIntroHandler::cardOf(m).title;
  }
  EXPECT_FALSE(mechanicsOf(cat.levels[2], nullptr).has(Mechanic::CurvedPass)) << "no layout, no curve found";
  EXPECT_FALSE(mechanicsOf(cat.levels[0], &facts).has(Mechanic::CurvedPass)) << "nobody in the way";
}

// Two pass players and the kicker, a runner far out on the left with a barrel behind him.
constexpr const char* kRunnerAndBarrel =
    R"({"PlayAreaLength": 1, "distancebetweenplayer": 1.5, "PlayersInfo": [{"PassPlayer": true},)"
    R"( {"PassPlayer": true}, {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [)"
    R"({"RunningOpponent": true, "XPosition": -0.3, "FieldDestroy": {"BarrelPlacement": true}},)"
    R"( {"GoalKeeperOpponent": true}]})";

class MechanicIntroPlay : public PassingFixture {
 protected:
  void SetUp() override {
    PassingFixture::SetUp();
    introsSeen = false;
  }
  void TearDown() override {
    PassingFixture::TearDown();
    std::filesystem::remove(file);
  }
  std::string title() {
    pl::GameObject* t = engine->find("IntroTitleText");
    return t ? t->getComponent<pl::Text>()->text() : "";
  }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("passline-intro-" + std::to_string(::getpid()) + ".db");
};

TEST_F(MechanicIntroPlay, AFreshStoreSeesEachNewIdeaOnceAndGotItPlaysOn) {
  storeFile = file.string();
  play(kRunnerAndBarrel);
  ASSERT_TRUE(shown("IntroDialogue"));
  EXPECT_EQ(title(), "RUNNERS");
  EXPECT_TRUE(shown("RunnerPicture"));
  EXPECT_FALSE(shown("BarrelPicture"));
  // The card takes the finger: a path drawn over it passes nothing.
  drawPath(at(1), at(2));
  frames(60);
  EXPECT_EQ(players().CurrentPlayer.get(), &player(1));

  click("IntroSkipBtn");
  EXPECT_EQ(store().getInt("IntroRunner", 0), 1);
  ASSERT_TRUE(shown("IntroDialogue")) << "the level's second new idea";
  EXPECT_EQ(title(), "BARRELS");
  EXPECT_TRUE(shown("BarrelPicture"));
  EXPECT_FALSE(shown("RunnerPicture"));
  click("IntroSkipBtn");
  EXPECT_FALSE(shown("IntroDialogue"));
  EXPECT_EQ(store().getInt("IntroBarrel", 0), 1);
  EXPECT_LT(passTo(2), 600) << "play goes on under the finger";

  // After a restart on the same store the cards do not come back.
  engine.reset();
  play(kRunnerAndBarrel);
  frames(30);
  EXPECT_FALSE(shown("IntroDialogue"));
  EXPECT_LT(passTo(2), 600);
}

// A save from before the cards: what the player met on the levels behind him is not taught
// again. Played through the catalogue once, everything is behind him; a player who has had the
// spring board's old lesson knows the board.
TEST_F(MechanicIntroPlay, AnOldSaveIsNotTaughtWhatItsLevelsBehindHadAlready) {
  struct Case {
    const char* what;
    const char* key;
    const char* level;
    bool card;
  };
  const char* kSpring =
      R"({"PlayAreaLength": 1, "distancebetweenplayer": 1.5, "PlayersInfo": [{"PassPlayer": true},)"
      R"( {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PassPlayer": true},)"
      R"( {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";
  const Case cases[] = {
      {"a fresh store, first time through", nullptr, kRunnerAndBarrel, true},
      {"the catalogue played through once", GameConstraints::AllLevelPassage, kRunnerAndBarrel, false},
      {"the spring board's old lesson had", GameConstraints::SpringTutorial, kSpring, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    buildLevel(c.level);
    if (c.key) store().setInt(c.key, c.key == std::string(GameConstraints::AllLevelPassage) ? 2 : 1);
    frames(1);
    pl::service<GameManager>()->StartGame();
    frames(30);
    EXPECT_EQ(shown("IntroDialogue"), c.card) << title();
  }
}

TEST_F(MechanicIntroPlay, WaitsForPlayAndALevelWithNothingNewShowsNone) {
  buildLevel(kRunnerAndBarrel);
  frames(30);
  EXPECT_FALSE(shown("IntroDialogue")) << "not over the main menu";
  engine.reset();
  play(kThreePlayers);
  frames(30);
  EXPECT_FALSE(shown("IntroDialogue"));
}

// The spring board's lesson: the hand rests on the player on the board, its caption under it.
TEST_F(MechanicIntroPlay, TheSpringHintRestsOnThePlayerOnTheBoardWithACaption) {
  play(R"({"PlayAreaLength": 1, "distancebetweenplayer": 1.5, "showToturialImage": true, "PlayersInfo": [)"
       R"({"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}},)"
       R"( {"PassPlayer": true}, {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})");
  ASSERT_TRUE(shown("IntroDialogue"));
  click("IntroSkipBtn");
  seconds(1.2f);
  ASSERT_TRUE(shown("TutorialDialgue"));
  EXPECT_FALSE(shown("TutorialText"));
  ASSERT_TRUE(shown("SpringTutorialText"));
  const pl::Vec3 feet = pl::service<GameManager>()->Cam->worldToScreenPoint(engine->find("nothim")->transform().position());
  const pl::Rect hand = engine->find("TutorialHand")->getComponent<pl::UiElement>()->screenRect();
  const pl::Rect caption = engine->find("SpringTutorialTextPlate")->getComponent<pl::UiElement>()->screenRect();
  EXPECT_NEAR(hand.center().x, feet.x, 2);
  EXPECT_NEAR(hand.center().y, feet.y, 2);
  EXPECT_GT(caption.min.y, hand.center().y) << "the caption under the hand";
  EXPECT_NEAR(caption.center().x, feet.x, 2);
}

}  // namespace
}  // namespace passline::testing
