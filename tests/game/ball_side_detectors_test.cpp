// What the ball meets on its way: the spring board's choice of receiver and its arc, the
// opponents' near-miss zones, the pitch boundary, and the distance markers behind the goal.
#include <gtest/gtest.h>

#include "level/level_manager.h"
#include "opponents/ai_controller.h"
#include "opponent_play_fixture.h"
#include "passing/ball_spring_trigger.h"
#include "passing/foot_calculator.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "session/ui_manager.h"
#include "session/game_keys.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// The board stands at the second player's feet; the goal player is beyond the board's reach.
constexpr const char* kSpringLevel = R"({"PlayAreaLength": 2, "distancebetweenplayer": 2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "StopRandomization": true,
                     "FieldDestroy": {"SpringPlacement": true}},
                    {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}]})";

// Sets up a level with one spring board for each test and keeps the board at hand for asking it
// directly or dropping the ball on it.
class SpringBoard : public OpponentPlayFixture {
 protected:
  void SetUp() override {
    OpponentPlayFixture::SetUp();
    // `S` is handed over to be filled in along with the returned board. A failed ASSERT here in
    // SetUp keeps the test body from running, so the tests may use `spring` unchecked.
    spring = playWithHazard<BallSpringTrigger>(kSpringLevel, "newS", S);
    ASSERT_NE(spring, nullptr);
  }
  BallSpringTrigger* spring = nullptr;
  pl::Vec3 S{0};  // the board's foot on the grass
};

// Places three team-mates around the board for each case and asks it for its choice without any
// ball in play.
TEST_F(SpringBoard, ItPicksTheNearestTeamMateAheadButNeverTheOneItStandsAt) {
  ASSERT_EQ(player(2).gameObject().name(), "nothim");
  struct Case {
    const char* what;
    pl::Vec3 nothim, third, fourth;
    int expected;  // the player chosen; 0 for none
  };
  // A parking place out of the board's reach. It lies ahead of the board, so a player there is
  // ruled out by distance and not by direction.
  const pl::Vec3 far(30, 0, 30);
  const Case cases[] = {
      {"square beside the board is not ahead", far, S + pl::Vec3(0.5f, 0, 0), far, 0},
      {"slightly ahead is", far, S + pl::Vec3(0.5f, 0, 0.01f), far, 3},
      {"behind is not", far, S + pl::Vec3(0, 0, -0.5f), far, 0},
      {"the nearer of two ahead", far, S + pl::Vec3(0, 0, 1.5f), S + pl::Vec3(0.3f, 0, 1.0f), 4},
      {"the player at the board, nearest of all, is passed over", S + pl::Vec3(0, 0, 0.2f), S + pl::Vec3(0, 0, 1),
       far, 3},
  };
  // In the case with two players ahead, player 3 is 1.5 away and player 4 about 1.04 (0.3 across,
  // 1.0 along), so 4 wins. In the last case player 2 is only 0.2 away and yet player 3 at distance
  // 1 must be chosen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(2).transform().setPosition(c.nothim);
    player(3).transform().setPosition(c.third);
    player(4).transform().setPosition(c.fourth);
    physicsSteps(1);
    pl::Transform* chosen = spring->pickReceiver();
    EXPECT_EQ(chosen, c.expected ? &player(c.expected).transform() : nullptr);
  }
}

TEST_F(SpringBoard, TheArcIgnoresReceptionsUpToThe28thPositionAndEndsWithTheTeamMateAhead) {
  PlayerController& receiver = player(3);
  const pl::Vec3 P0 = spring->transform().position(), P2 = receiver.transform().position();
  // The middle control point of a quadratic Bezier curve: halfway between board and receiver,
  // raised by 2.
  const pl::Vec3 P1 = (P0 + P2) * 0.5f + pl::Vec3(0, 2, 0);
  // Works out the expected ball position with index i from 0 to 55, including the shift of 0.1
  // along the pitch. Counting from 0, index 27 is the 28th position.
  auto arcPoint = [&](int i) {
    const float t = i / 55.0f, u = 1 - t;
    return u * u * P0 + 2 * u * t * P1 + t * t * P2 + pl::Vec3(0, 0, 0.1f);
  };
  putBall(spring->transform().position());
  // The checks in the loop run only when the ball is found at one of the two positions; these
  // flags prove that both were really met.
  bool sawPosition[2] = {false, false};
  // 70 steps are more than the arc's 56 positions, which leaves time for the receiver to take the
  // ball.
  for (int step = 0; step < 70; ++step) {
    physicsSteps(1);
    for (int k = 0; k < 2; ++k) {
      if (pl::distance(ballPosition(), arcPoint(27 + k)) > 1e-4f) continue;
      sawPosition[k] = true;
      // The flag must still be set at the 28th position and be cleared at the 29th, which is where
      // receptions start to count.
      EXPECT_EQ(ball().BallSpringLaunch, k == 0) << "at position " << 28 + k;
    }
  }
  EXPECT_TRUE(sawPosition[0] && sawPosition[1]) << "the ball went along the arc";
  EXPECT_TRUE(spring->stop);
  EXPECT_EQ(pl::service<LevelManager>()->SPT.get(), spring);
  EXPECT_EQ(pl::service<PlayerManager>()->CurrentPlayer.get(), &receiver) << "received by the team-mate ahead";
  EXPECT_EQ(state(), "GamePlay");
}

TEST_F(SpringBoard, ItFiresOnce) {
  putBall(spring->transform().position());
  physicsSteps(10);
  ASSERT_TRUE(ball().BallSpringLaunch);
  // Remembers the sequence that the first touch started. A second firing would put another one in
  // its place, with another index.
  const pl::SequenceHandle first = pl::service<LevelManager>()->SpringBallPassSequence;
  putBall(spring->transform().position());
  physicsSteps(1);
  EXPECT_EQ(pl::service<LevelManager>()->SpringBallPassSequence.index, first.index);
}

// Shared by the near-miss, boundary and distance marker tests, so a change to this level touches
// all three.
constexpr const char* kOneRunner = R"({"distancebetweenplayer": 6, "additionInFirstOpponentZPosition": 2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"RunningOpponent": true, "StopRandomization": true}]})";

class NearMiss : public OpponentPlayFixture {};

TEST_F(NearMiss, GrazingAZoneTurnsOnTheSuperPassAndEveryEntryCounts) {
  play(kOneRunner);
  const pl::Vec3 graze = opponent(1).transform().position() + pl::Vec3(0.15f, 0.0265f, 0);
  for (int pass = 1; pass <= 2; ++pass) {
    putBall(graze);
    physicsSteps(2);
    EXPECT_EQ(pl::service<LevelManager>()->SuperPassCount, pass);
    // The ball has to leave the zone before it can enter again; left where it is, the second round
    // would have no new entry to count.
    putBallAway();
    physicsSteps(2);
  }
  EXPECT_TRUE(pl::service<LevelManager>()->SuperPass);
  EXPECT_TRUE(ball().Balltrail->activeSelf());
  // The message comes with a delay, so the time has to pass before the text can be looked for.
  seconds(UIManager::kNearMissNewsDelay);
  EXPECT_TRUE(shown("GamePlayNearMissText"));
  EXPECT_FALSE(opponent(1).grabBall) << "the zone is wider than the opponent's reach";
}

class Boundary : public OpponentPlayFixture {};

TEST_F(Boundary, TheBallCrossingItStopsRollsOnUnderPhysicsAndLosesAtOnce) {
  play(kOneRunner);
  pl::GameObject* edge = engine->find("BoundaryLeft");
  ASSERT_NE(edge, nullptr);
  // Set by hand so that the change to false after the step shows what the boundary did.
  ball().Kicked = true;
  putBall(edge->transform().position());
  physicsSteps(1);
  EXPECT_FALSE(ball().Kicked);
  EXPECT_EQ(state(), "GameOver");
  EXPECT_FALSE(ball().rigid->isKinematic());
  EXPECT_TRUE(ball().rigid->useGravity());
  frames(2);
  EXPECT_TRUE(shown("GameOver")) << "no delay for a ball out of play";
}

class DistanceMarker : public OpponentPlayFixture {
 protected:
  // Finds the marker in use for a given number of feet, skipping those in inactive objects, and
  // returns null if there is none. Comparing floats with == works because the tests ask for whole
  // numbers.
  FootCalculator* marker(float feet) {
    for (auto& o : engine->objects())
      if (FootCalculator* fc = o->getComponent<FootCalculator>(); fc && o->activeInHierarchy() && fc->number == feet)
        return fc;
    return nullptr;
  }
};

TEST_F(DistanceMarker, AQuarterStretchBeforeTheEndOfThe30FeetMarkerMeasures37AndAHalfFeet) {
  struct Case {
    int bestSoFar;
    int bestAfter;
    bool newRecord;
  };
  for (const Case& c : {Case{0, 37, true}, Case{36, 37, true}, Case{40, 40, false}}) {
    SCOPED_TRACE(c.bestSoFar);
    // Starts afresh for every case, so that a record text shown in the previous one cannot be
    // mistaken for this one's.
    play(kOneRunner);
    pl::service<GameKeys>()->SetHighestScore(c.bestSoFar);
    FootCalculator* fc = marker(30);
    ASSERT_NE(fc, nullptr);
    const pl::Vec3 start = fc->StartPoint->position(), end = fc->EndPoint->position();
    const float length = pl::distance(start, end);
    // A quarter before the end is three quarters of the way along: 30 + 0.75 * 10 = 37.5 feet.
    putBall(pl::Vec3(end.x, 0.0265f, end.z - length / 4));
    physicsSteps(2);
    EXPECT_NEAR(fc->distance, 37.5f, 1e-3f);
    // The display drops the half foot. If the text object is not found, an empty string is
    // compared instead, which fails the check without crashing.
    EXPECT_EQ(engine->find("GamePlayDistanceDataText") ? engine->find("GamePlayDistanceDataText")->getComponent<pl::Text>()->text()
                                                       : "",
              "37 ft");
    // The record is kept in whole feet: 37 replaces 0 and 36, while an older 40 stays and no new
    // record is announced.
    EXPECT_EQ(pl::service<GameKeys>()->GetHighestScore(), c.bestAfter);
    EXPECT_EQ(shown("GamePlayNewRecordText"), c.newRecord);
    if (c.newRecord) {
      EXPECT_EQ(pl::service<GameKeys>()->GetDistancePatchIndex(), fc->index);
    }
  }
}

}  // namespace
}  // namespace passline::testing
