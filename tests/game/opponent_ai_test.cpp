// The opponents in play: the guard's sweep, the running opponent's back-away and walk-off,
// grabs and the contacts they ignore, the goalkeeper against weak and power shots, the
// push-back of two opponents, and the tackle's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/level_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponent_play_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// Players far apart, so that the ball put beside an opponent touches no team-mate.
constexpr const char* kTeam = R"("distancebetweenplayer": 6, "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
                                   {"PenaltyKickPlayer": true}])";

// The opponents are the bare entries of a JSON array, so several can be passed joined by commas.
// They are numbered in that order, Opponent 1 first. By default the first stands at z = 2.
std::string levelWith(const std::string& opponents, float firstOpponentZ = 2, float spacing = 1) {
  return std::string("{") + kTeam + R"(, "additionInFirstOpponentZPosition": )" + std::to_string(firstOpponentZ) +
         R"(, "distancebetweenopponentplayer": )" + std::to_string(spacing) + R"(, "OpponentPlayersInfo": [)" +
         opponents + "]}";
}

constexpr const char* kRunner = R"({"RunningOpponent": true, "StopRandomization": true})";

class OpponentAI : public OpponentPlayFixture {};

// Each kind of opponent is told by a shape or a pattern, not by colour alone: the guard's hooped
// shirt, the runner's chevron on the grass, the keeper's striped shirt; the team wears none.
TEST_F(OpponentAI, EachKindOfOpponentHasAMarkOfItsOwnBesideItsColour) {
  // Spacing of 3 keeps the three apart, since opponents that touch in play push each other back.
  play(levelWith(std::string(R"({"GuardOpponent": true})") + "," + kRunner + R"(, {"GoalKeeperOpponent": true})", 2, 3));
  ASSERT_TRUE(opponent(1).GuardPlayer && opponent(2).running && opponent(3).GoalKeeper);
  // A mark that was never set counts as not worn, the same as a hidden one, so the checks below
  // hold for kinds that lack the object.
  const auto worn = [](const pl::Handle<pl::GameObject>& g) { return g && g->activeInHierarchy(); };
  // Comparing each mark with the flag of its kind checks both sides: the right opponent wears it
  // and the other two do not.
  for (int i = 1; i <= 3; ++i) {
    AIController& o = opponent(i);
    SCOPED_TRACE(o.gameObject().name());
    EXPECT_EQ(worn(o.GuardShirt), o.GuardPlayer);
    EXPECT_EQ(worn(o.RunnerMark), o.running);
    EXPECT_EQ(worn(o.GoalKeeperDiveColliders), o.GoalKeeper) << "the keeper's shirt rides on his dive detectors";
  }
  // The runner's chevron lies flat on the grass before him and points down the pitch, towards
  // the passer, whichever way he faces.
  const pl::Transform& mark = opponent(2).RunnerMark->transform();
  // The turned vector has length one, so z = -1 leaves nothing for x and y: the mark points
  // straight down the pitch without tilting.
  const pl::Vec3 forward = mark.rotation() * pl::Vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, -1, 1e-4f);
  EXPECT_NEAR(mark.position().y, opponent(2).transform().position().y, 1e-4f);
  EXPECT_EQ(engine->find("Player 1")->transform().find("RunnerMark"), nullptr);
}

// The guard starts to the right, so the far end of his sweep is the largest x recorded. The test
// finds that peak and compares the movement on either side of it.
TEST_F(OpponentAI, AGuardSweepsSevenTenthsThenTurnsAndAcceleratesFromRestAgain) {
  play(levelWith(R"({"GuardOpponent": true, "GuardOpponentRightDirection": true})"));
  AIController& guard = opponent(1);
  ASSERT_TRUE(guard.GuardPlayer);
  const float x0 = guard.transform().position().x;
  std::vector<float> xs;
  for (int i = 0; i < 600; ++i) {  // 12 s: a sweep out takes a little over 4
    physicsSteps(1);
    xs.push_back(guard.transform().position().x);
  }
  const size_t peak = std::max_element(xs.begin(), xs.end()) - xs.begin();
  EXPECT_NEAR(xs[peak] - x0, 0.7f, 0.01f) << "a sweep covers Factor less the turn distance";
  // These two checks keep the indexes below in range. The peak is unsigned, so peak - 5 would wrap
  // round to a huge number if the largest x came at the very start.
  ASSERT_GT(peak, 10u);
  ASSERT_LT(peak + 10, xs.size());
  // Both are distances over five steps, the last five before the turn and the first five after it.
  // Had he covered 0.02 before, he may cover less than 0.005 after.
  const float before = xs[peak] - xs[peak - 5], after = xs[peak] - xs[peak + 5];
  EXPECT_GT(before, 0.01f) << "at full pace just before the turn";
  EXPECT_LT(after, before / 4) << "the sweep back starts again from rest";
  // The search begins at the peak, so it is the return that must reach x0 and not the starting
  // point itself.
  EXPECT_NEAR(*std::min_element(xs.begin() + peak, xs.end()), x0, 0.01f) << "and swings back to where it began";
}

// Two conditions must hold together, the ball being passed and its distance. The limit of one unit
// is inclusive: 1.0 triggers the back-away and 1.001 does not.
TEST_F(OpponentAI, ARunnerBacksAwayFromAPassedBallWithinOneUnitOnly) {
  struct Case {
    const char* what;
    float distance;
    bool kicked;
    bool backsAway;
  };
  const Case cases[] = {
      {"a passed ball exactly one unit away", 1.0f, true, true},
      {"a passed ball slightly farther", 1.001f, true, false},
      {"a ball that is not being passed, however near", 0.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(levelWith(kRunner));
    AIController& runner = opponent(1);
    const pl::Vec3 at = runner.transform().position();
    // The offset runs along z alone, so the distance to the runner is the number in the case.
    putBall(at + pl::Vec3(0, 0, c.distance));
    ball().Kicked = c.kicked;
    frames(2);
    EXPECT_EQ(runner.BackToPositions, c.backsAway);
    EXPECT_FALSE(runner.grabBall);
  }
}

TEST_F(OpponentAI, ABackingRunnerTurnsRoundWalksOffFor501FramesAndVanishes) {
  play(levelWith(kRunner));
  AIController& runner = opponent(1);
  const pl::Vec3 start = runner.transform().position();
  putBall(start + pl::Vec3(0, 0, 0.9f));
  ball().Kicked = true;
  frames(2);
  ASSERT_TRUE(runner.BackToPositions);
  // With the back-away begun, the ball and its passed state are removed so that nothing touches or
  // restarts the walk being timed.
  putBallAway();
  ball().Kicked = false;
  EXPECT_NEAR(runner.transform().eulerAngles().y, 180, 0.01f);
  EXPECT_EQ(runner.AC->animation, AnimatorController::kRunning);
  // The walk began within the two frames above, so at most 492 of its 501 frames have run here.
  // The next 20 bring it to at least 510, past the end.
  frames(490);
  EXPECT_TRUE(runner.gameObject().activeSelf()) << "still walking";
  frames(20);
  EXPECT_FALSE(runner.gameObject().activeSelf());
  const float walked = start.z - runner.transform().position().z;
  // 501 frames at 60 a second are 8.35 s of walking. He goes towards smaller z because the ball
  // lay on the side of larger z.
  EXPECT_NEAR(walked, 501 * (1.0f / 60) * AIController::kWalkAwaySpeed, 0.02f) << "straight back, away from the ball";
}

TEST_F(OpponentAI, ContactsWithTheBall) {
  struct Case {
    const char* what;
    bool springPass, alreadyTaken, loose;
    bool grabbed;
  };
  const Case cases[] = {
      {"a loose ball is taken", false, false, true, true},
      {"a ball on a spring pass is ignored", true, false, true, false},
      {"a ball another opponent took is ignored", false, true, true, false},
      {"a held ball is not taken", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(levelWith(kRunner));
    AIController& runner = opponent(1);
    // The flags are set before the ball is put down, so the first contact the physics finds
    // already sees them.
    ball().BallSpringLaunch = c.springPass;
    ball().OpponentGrab = c.alreadyTaken;
    putBall(runner.transform().position() + pl::Vec3(0, 0.0265f, 0), c.loose);
    frames(2);
    EXPECT_EQ(runner.grabBall, c.grabbed);
    // The state changes with the grab itself, while the end screen, looked up under the same name,
    // is shown later.
    EXPECT_EQ(state(), c.grabbed ? "GameOver" : "GamePlay");
    if (!c.grabbed) continue;
    EXPECT_TRUE(ball().OpponentGrab);
    EXPECT_FALSE(ball().free);
    EXPECT_EQ(runner.AC->animation, AnimatorController::kKickIdle);
    // A fifth of a second, enough for the ball to be drawn from where it was touched to the
    // holding point.
    frames(12);
    EXPECT_NEAR(pl::distance(ballPosition(), runner.FootBallPositionPass->position()), 0, 1e-3f)
        << "pulled to the holding point";
    EXPECT_FALSE(shown("GameOver"));
    seconds(1);
    EXPECT_TRUE(shown("GameOver")) << "the end screen a second after the grab";
  }
}

TEST_F(OpponentAI, AHeldBallTouchingAWalkingRunnerStopsTheWalkWithoutAGrab) {
  play(levelWith(kRunner));
  AIController& runner = opponent(1);
  // Exactly one unit away, the farthest distance that still starts the walk.
  putBall(runner.transform().position() + pl::Vec3(0, 0, 1));
  ball().Kicked = true;
  frames(2);
  ASSERT_TRUE(runner.BackToPositions);
  frames(30);
  // Clearing this before the contact leaves an ordinary held ball, so the touch can neither start
  // a new back-away nor count as a grab.
  ball().Kicked = false;
  putBall(runner.transform().position() + pl::Vec3(0, 0.0265f, 0), false);
  frames(2);
  const pl::Vec3 stoppedAt = runner.transform().position();
  // Longer than the 501 frames of a full walk, so a hide still pending would have come due by the
  // end.
  frames(600);
  EXPECT_NEAR(pl::distance(runner.transform().position(), stoppedAt), 0, 1e-5f);
  EXPECT_TRUE(runner.gameObject().activeSelf()) << "the hide was stopped too";
  EXPECT_FALSE(runner.grabBall);
  EXPECT_EQ(state(), "GamePlay");
}

class GoalKeeperShots : public OpponentPlayFixture {
 protected:
  AIController& keeper() { return opponent(1); }
  // The phase and the kind of shot are set after the level is built and before the ball lands on
  // the keeper, because the contact is judged by both. The two frames then let it be found.
  void shoot(bool powerShot) {
    play(levelWith(R"({"GoalKeeperOpponent": true})"));
    pl::service<LevelManager>()->PenalityKickTime = true;
    ball().nonStop = powerShot;
    putBall(keeper().transform().position() + pl::Vec3(0, 0.0265f, 0));
    frames(2);
  }
};

TEST_F(GoalKeeperShots, APowerShotPassesThroughTheKeeper) {
  shoot(true);
  EXPECT_FALSE(keeper().grabBall);
  EXPECT_TRUE(ball().free);
  // A held ball becomes a child of the keeper's right hand, so this shows that he never took it.
  EXPECT_NE(ball().transform().parent(), keeper().RightHand.get());
  EXPECT_EQ(state(), "GamePlay");
}

TEST_F(GoalKeeperShots, AWeakShotIsHeldAndTheAttemptEndsThreeSecondsLater) {
  shoot(false);
  EXPECT_TRUE(keeper().grabBall);
  EXPECT_FALSE(ball().free);
  EXPECT_EQ(ball().transform().parent(), keeper().RightHand.get());
  EXPECT_EQ(keeper().AC->animation, AnimatorController::kGoalKeeperStandingGrab);
  EXPECT_EQ(state(), "GameOver");
  // With the two frames of the shot this is about 2.93 s after the save, and the next wait takes
  // it to about 3.13 s, on either side of the three seconds.
  seconds(2.9f);
  EXPECT_FALSE(shown("GameOver"));
  seconds(0.2f);
  EXPECT_TRUE(shown("GameOver"));
}

// The level is set up here and not through shoot, which would switch the shot phase on. Without
// that phase the same ball knocks the keeper down, and play continues.
TEST_F(GoalKeeperShots, APowerShotBeforeTheShotPhaseMakesTheKeeperFall) {
  play(levelWith(R"({"GoalKeeperOpponent": true})"));
  ball().nonStop = true;
  putBall(keeper().transform().position() + pl::Vec3(0, 0.0265f, 0));
  frames(2);
  EXPECT_EQ(keeper().AC->animation, AnimatorController::kGoalKeeperFall);
  EXPECT_FLOAT_EQ(keeper().AC->animator->speed(), 10);
  EXPECT_EQ(state(), "GamePlay") << "the ball flies on";
}

TEST_F(OpponentAI, TwoOpponentsThatTouchInPlayPushEachOtherBack) {
  play(levelWith(std::string(kRunner) + "," + kRunner, 2, 3));
  AIController& first = opponent(1);
  AIController& second = opponent(2);
  ASSERT_NEAR(first.transform().position().z, 2, 1e-5f);
  // They start three units apart, so the second is moved by hand to 0.1 from the first. Both then
  // step back 0.2 along z, from 2 to 1.8 and from 2.1 to 1.9, which keeps the gap between them.
  second.transform().setPosition(pl::Vec3(0, 0, 2.1f));
  seconds(0.5f);
  EXPECT_NEAR(first.transform().position().z, 1.8f, 1e-4f);
  EXPECT_NEAR(second.transform().position().z, 1.9f, 1e-4f);
}

TEST_F(OpponentAI, TheTackleEventsActOnlyOnceATackleArmedThem) {
  play(levelWith(kRunner));
  AIController& runner = opponent(1);
  putBall(runner.transform().position() + pl::Vec3(0, 0.0265f, 0.3f));
  // Raised by hand with the ball near but no tackle begun, so neither event may take the ball or
  // end the attempt.
  runner.onAnimationEvent("StopBallthroughTackle");
  runner.onAnimationEvent("PlayAnimationEvent");
  EXPECT_FALSE(ball().OpponentGrab);
  EXPECT_EQ(state(), "GamePlay") << "unarmed events do nothing";

  // The tackle clip, played at double speed, raises its three events at 0.35, 0.75 and 1.1 s
  // of its own time.
  runner.TrytoTackleBall();
  // No frame has run since the call: the runner has the ball at once, while OpponentGrab waits for
  // the first event of the clip.
  EXPECT_TRUE(runner.PlayTackleAnimationEvent);
  EXPECT_EQ(runner.AC->animation, AnimatorController::kTackle1);
  EXPECT_TRUE(runner.grabBall);
  EXPECT_FALSE(ball().free);
  // At double speed the events fall at 0.175, 0.375 and 0.55 s of game time. The waits stop at
  // 0.35, 0.45 and 0.6 s, so each block of checks sees one more event than the last.
  seconds(0.35f);
  EXPECT_TRUE(ball().OpponentGrab) << "the foot reached the ball";
  EXPECT_EQ(ball().transform().parent(), &runner.AC->transform()) << "held by the body once at the foot";
  seconds(0.1f);
  EXPECT_EQ(ball().transform().parent(), &runner.transform()) << "standing up with it";
  EXPECT_EQ(state(), "GamePlay");
  seconds(0.15f);
  EXPECT_EQ(state(), "GameOver") << "the tackle's end loses the attempt";
  // The first event hangs the ball on the body, the second on the root. The body must end under
  // the root again, so that the two move together.
  EXPECT_EQ(runner.AC->transform().parent(), &runner.transform()) << "the body is back under the root";
  // The tackle's steps are traced on the debug channel, never among the warnings and errors.
  std::vector<std::string> traced;
  // The trace lines are matched as whole texts, while the errors are searched for the word
  // anywhere in them.
  for (const pl::log::Line& l : pl::log::lines())
    if (l.level == pl::log::Level::debug) traced.push_back(l.text);
  for (const char* line : {"Tackle", "StopBallthroughTackle", "PlayAnimationEvent"})
    EXPECT_NE(std::find(traced.begin(), traced.end(), line), traced.end()) << line;
  for (const std::string& e : pl::log::errors())
    EXPECT_EQ(e.find("Tackle"), std::string::npos) << e;
  seconds(1.1f);
  EXPECT_TRUE(shown("GameOver"));
}

}  // namespace
}  // namespace passline::testing
