// The opponents' roster: clones named Opponent 1, 2, …, under the current level and inactive
// until the level build shows them, and conversions that set each kind's flags.
#include <gtest/gtest.h>

#include "level/level_info.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_manager.h"
#include "platform/anim/animator.h"
#include "shot/parabola_kick.h"
#include "pitch_fixture.h"

namespace passline::testing {
namespace {

// The level has no opponents of its own, so the roster holds just the clones a test makes, and
// their numbers can start at 1.
class OpponentRoster : public PitchFixture {
 protected:
  void SetUp() override {
    PitchFixture::SetUp();
    buildLevel(R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}]})");
  }
  OpponentPlayerManager& roster() { return *pl::service<OpponentPlayerManager>(); }
  // The live template that new clones are made from: a value changed here carries over to each
  // clone created afterwards, but not to those already made.
  AIController& templ() { return *roster().OpponentPlayerTemplates[0].players[0]; }
};

TEST_F(OpponentRoster, ClonesAreNumberedUnderTheLevelAndWaitInactive) {
  AIController* made[3];
  for (int n = 1; n <= 3; ++n) {
    // Each clone gets its number as its z, so the position check below can tell the three apart.
    made[n - 1] = roster().CreatePlayer(0, 0, pl::Vec3(0.1f * n, 0, n), pl::Vec3(0, -180, 0));
    // A new clone has the bare prefix, with its trailing space. The number is added by the
    // conversion, which takes it as its last argument.
    EXPECT_EQ(made[n - 1]->gameObject().name(), "Opponent ");
  }
  roster().ConvertIttoRunningOpponentPlayer(made[0], 1);
  roster().ConvertIttoGuardOpponentPlayer(made[1], true, 2);
  roster().ConvertIttoGoalKeeperOpponentPlayer(made[2], 3);
  for (int n = 1; n <= 3; ++n) {
    AIController& o = *made[n - 1];
    EXPECT_EQ(o.gameObject().name(), "Opponent " + std::to_string(n));
    EXPECT_EQ(o.PlayerNumber, n);
    EXPECT_EQ(o.transform().parent(), &level().transform());
    EXPECT_FALSE(o.gameObject().activeSelf());
    EXPECT_NEAR(o.transform().localPosition().z, static_cast<float>(n), 1e-6f);
    // Clones are listed in the order they were created, so the last entry is the third one
    // whichever clone is being checked.
    EXPECT_EQ(roster().OpponentPlayers[0].players.back().get(), made[2]);
  }
}

// Each case sets the template first, clones it, converts the clone and then reads the flags, which
// separates what a conversion writes from what it leaves as copied.
TEST_F(OpponentRoster, ConversionsSetTheKindFlags) {
  struct Case {
    const char* kind;
    bool templateKeeper;
    bool running, guard, right, keeper;
  };
  const Case cases[] = {
      {"running", false, true, false, false, false},
      {"running", true, true, false, false, true},  // the goalkeeper flag stays as the template has it
      {"guard", false, false, true, true, false},
      {"guard", true, false, true, true, true},
      {"goalkeeper", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    templ().GoalKeeper = c.templateKeeper;
    // Nine is a marker that differs from the sweep values: a guard must end with 2.2 and 0.0015,
    // while the other kinds still show the copied Factor of 9.
    templ().Factor = 9;
    templ().GuardSpeed = 9;
    // Set to the opposite of the expected result, so the check passes only if the conversion
    // writes the flag itself.
    templ().running = !c.running;
    AIController& o = *roster().CreatePlayer(0, 0, pl::Vec3(0), pl::Vec3(0));
    if (std::string(c.kind) == "running")
      roster().ConvertIttoRunningOpponentPlayer(&o, 1);
    else if (std::string(c.kind) == "guard")
      roster().ConvertIttoGuardOpponentPlayer(&o, true, 1);
    else
      roster().ConvertIttoGoalKeeperOpponentPlayer(&o, 1);
    SCOPED_TRACE(std::string(c.kind) + (c.templateKeeper ? " from a keeper template" : ""));
    EXPECT_EQ(o.running, c.running);
    EXPECT_EQ(o.GuardPlayer, c.guard);
    EXPECT_EQ(o.RightDirection, c.right);
    EXPECT_EQ(o.GoalKeeper, c.keeper);
    if (c.guard) {
      EXPECT_FLOAT_EQ(o.Factor, 2.2f);
      EXPECT_FLOAT_EQ(o.GuardSpeed, 0.0015f);
    } else {
      EXPECT_FLOAT_EQ(o.Factor, 9) << "only a guard gets the sweep values";
    }
  }
}

class GoalKeeperDive : public PitchFixture {};

TEST_F(GoalKeeperDive, TheBallReachingADiveDetectorMakesTheKeeperDiveOnce) {
  buildLevel(R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],
                 "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})");
  AIController& keeper = opponent(1);
  AnimatorController& ac = *keeper.AC;
  pl::Transform& ball = pl::service<PlayerManager>()->Ball->transform();
  // The detector is a child of the dive colliders and is looked up by name, which gives the ball a
  // world position to enter.
  pl::Transform* right = keeper.GoalKeeperDiveColliders->transform().find("RightDive");
  ASSERT_NE(right, nullptr);
  // The ball is taken out again after three frames, so a second call is a new entry and not the
  // same contact continuing.
  auto enter = [&] {
    ball.setPosition(right->position());
    frames(3);
    ball.setPosition(pl::Vec3(0.55f, 0.0265f, 0));
    frames(3);
  };
  enter();
  EXPECT_EQ(ac.animation, AnimatorController::kGoalKeeperRightDive);
  // Back to idle first, because a second dive would otherwise leave the animation unchanged and go
  // unnoticed.
  ac.PlayNormalIdleAnimation();
  enter();
  EXPECT_EQ(ac.animation, AnimatorController::kNormalIdle) << "a detector fires once";
}

}  // namespace
}  // namespace passline::testing
