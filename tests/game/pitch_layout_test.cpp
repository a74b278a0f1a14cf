// The level build: pitch pieces with their borders and collider, the goal and the back area
// at the far end, the team and the opponents on their spots, the hazards beside them, and the
// camera target on the ball.
#include <gtest/gtest.h>

#include "level/level_info.h"
#include "level/play_area_info.h"
#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/hurdles_handler.h"
#include "opponents/opponent_player_manager.h"
#include "passing/ball_spring_trigger.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "pitch_fixture.h"
#include "platform/physics/collider.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

using pl::Vec3;

// Compares axis by axis, so a failure shows which coordinate is off, and `what` tells which object
// it was.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Reads the object's own flag, whatever its parents' state. An unset handle counts as inactive, so
// expecting false here does not prove that the part exists.
bool active(const pl::Handle<pl::Transform>& t) { return t && t->gameObject().activeSelf(); }

// A fragment of a level, not a whole JSON object: each test puts its own keys beside it and adds
// the braces. One pass player and the penalty kicker suffice where the team itself is not under
// test.
const char* kShortTeam = R"("PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}])";

class PitchLayout : public PitchFixture {};

TEST_F(PitchLayout, ThreePiecesLieEndToEndWithTheirBordersColliderGoalAndBackArea) {
  buildLevel(std::string(R"({"PlayAreaLength": 3, )") + kShortTeam + "}");
  auto& parts = level().groundParts;
  ASSERT_EQ(parts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The fixture sets the pieces 10 apart from the origin, so the third one starts at z = 20.
    expectNear(parts[i]->transform().position(), Vec3(0, 0, 10.0f * i), "piece " + std::to_string(i));
    EXPECT_EQ(parts[i]->transform().parent(), &level().transform());
  }
  const PlayAreaInfo &first = *parts[0], &middle = *parts[1], &last = *parts[2];
  EXPECT_TRUE(active(first.InitialEdge));
  EXPECT_FALSE(active(first.FinalEdge));
  EXPECT_TRUE(first.StartColider->gameObject().activeSelf());
  // The borders close the two ends of the pitch, and a middle piece has neither of them, or the
  // ball's way would be barred halfway.
  EXPECT_FALSE(active(middle.InitialEdge) || active(middle.FinalEdge));
  EXPECT_FALSE(active(last.InitialEdge));
  EXPECT_TRUE(active(last.FinalEdge));
  EXPECT_FALSE(middle.StartColider->gameObject().activeSelf());

  // One collider for the whole pitch: the first piece's, three template lengths long.
  EXPECT_TRUE(active(first.MainCollider));
  expectNear(first.MainCollider->localScale(), Vec3(1, 1, 3), "main collider scale");
  EXPECT_FALSE(active(middle.MainCollider) || active(last.MainCollider));

  GoalInfo& goal = *pl::service<GoalManager>()->Goal;
  EXPECT_TRUE(goal.gameObject().activeInHierarchy());
  // The goal hangs on the last piece and the back area on the goal, so both are compared by local
  // position, each against the marker of its own parent.
  EXPECT_EQ(goal.transform().parent(), &last.transform());
  expectNear(goal.transform().localPosition(), last.GoalPosition->localPosition(), "goal on its spot");
  StadiumBackAreaInfo& back = *pl::service<StadiumManager>()->StadiumBackArea;
  EXPECT_TRUE(back.gameObject().activeInHierarchy());
  EXPECT_EQ(back.transform().parent(), &goal.transform());
  expectNear(back.transform().localPosition(), goal.StadiumBackAreaPosition->localPosition(), "back area");

  // The reach point is handed to the stadium, detached where the goal put it.
  ASSERT_TRUE(pl::service<StadiumManager>()->GoalReachPoint);
  // Without a parent the point no longer moves with the goal, so its world position must already
  // be the right one when it is let go.
  EXPECT_EQ(pl::service<StadiumManager>()->GoalReachPoint->parent(), nullptr);
  expectNear(pl::service<StadiumManager>()->GoalReachPoint->position(), goal.transform().position(), "reach point");
}

// A lone piece is first and last at once. The rule for the last piece decides its edges, so the
// initial edge stays hidden, while the start collider is kept as on any first piece.
TEST_F(PitchLayout, ASinglePieceShowsOnlyItsFinalEdgeAndKeepsItsCollider) {
  buildLevel(std::string(R"({"PlayAreaLength": 1, )") + kShortTeam + "}");
  const PlayAreaInfo& only = *level().groundParts.at(0);
  EXPECT_FALSE(active(only.InitialEdge));
  EXPECT_TRUE(active(only.FinalEdge));
  EXPECT_TRUE(only.StartColider->gameObject().activeSelf());
  expectNear(only.MainCollider->localScale(), Vec3(1, 1, 1), "main collider scale");
}

TEST_F(PitchLayout, TheTeamStandsOnAlternatingSidesAndThePenaltyKickerOnHisSpot) {
  buildLevel(R"({"PlayAreaLength": 2, "additionInFirstPlayerZposition": 0.5, "distancebetweenplayer": 2,
                 "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true},
                                 {"PassPlayer": true}, {"PenaltyKickPlayer": true}]})");
  // z grows by the distance of 2 from the first player's 0.5, so the fourth stands at 0.5 + 3 * 2
  // = 6.5. x is 0 for the first player and then switches between 0.8 and 0.3.
  const Vec3 spots[] = {{0, 0, 0.5f}, {0.8f, 0, 2.5f}, {0.3f, 0, 4.5f}, {0.8f, 0, 6.5f}};
  for (int n = 1; n <= 4; ++n) {
    PlayerController& p = player(n);
    expectNear(p.transform().localPosition(), spots[n - 1], "Player " + std::to_string(n));
    EXPECT_EQ(p.gameObject().name(), "Player " + std::to_string(n));
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_TRUE(p.pass && !p.kick && !p.FinalStagePlayer);
    EXPECT_EQ(p.GameStarter, n == 1);
    // The first player is left out because he has the ball and keeps the rotation of zero that is
    // checked below.
    if (n > 1) {
      EXPECT_TRUE(facesBall(p.transform())) << "Player " << n;
    }
  }
  EXPECT_EQ(pl::service<PlayerManager>()->CurrentPlayer.get(), &player(1));
  expectNear(player(1).transform().eulerAngles(), Vec3(0), "the ball-carrier looks down the pitch");

  PlayerController& kicker = player(5);
  EXPECT_EQ(kicker.gameObject().name(), "Player 5");
  EXPECT_TRUE(kicker.kick && kicker.FinalStagePlayer && !kicker.pass);
  EXPECT_EQ(kicker.transform().parent(), &level().transform());
  const PlayAreaInfo& last = *level().groundParts.back();
  // Compared in world space: the kicker is a child of the level while his spot belongs to the last
  // piece, so their local positions have different origins.
  expectNear(kicker.transform().position(), last.PenaltyKickPosition->position(), "penalty-kick spot");
  EXPECT_TRUE(facesBall(kicker.transform()));

  // The ball is moved up the pitch by the same 0.5 as the first player, or it would lie behind
  // him.
  expectNear(ballPosition(), pl::service<StadiumManager>()->GameStartFootBallPlacementArea->position() + Vec3(0, 0, 0.5f),
             "ball start");
}

TEST_F(PitchLayout, AFixedPlayerKeepsTheXBeforeHimAndLeavesTheAlternationWhereItWas) {
  buildLevel(R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PassPlayer": true, "StopRandomization": true},
                                 {"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}]})");
  // Player 3 repeats the 0.8 of player 2. Player 4 then gets the 0.3 that player 3 would have had,
  // which shows that the fixed entry used up no turn.
  const float xs[] = {0, 0.8f, 0.8f, 0.3f, 0.8f};
  for (int n = 1; n <= 5; ++n) EXPECT_NEAR(player(n).transform().localPosition().x, xs[n - 1], 1e-6f) << "Player " << n;
}

// Lanes a designer sets: an entry with XPosition stands there, a fixed entry after it keeps
// that x, and the alternation goes on for the others as if the lane entries were fixed ones.
TEST_F(PitchLayout, EntriesWithAnXPositionStandInTheirLaneAndLeaveTheAlternationAlone) {
  buildLevel(R"({"PlayAreaLength": 2, "distancebetweenopponentplayer": 1,
      "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "XPosition": 1.2},
                      {"PassPlayer": true, "StopRandomization": true}, {"PassPlayer": true},
                      {"PassPlayer": true, "XPosition": -0.2}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
      "OpponentPlayersInfo": [{"RunningOpponent": true, "XPosition": 0.9}, {"RunningOpponent": true},
                              {"GuardOpponent": true, "GuardOpponentRightDirection": true, "XPosition": 0.1},
                              {"GuardOpponent": true, "XPosition": 1.1}, {"RunningOpponent": true},
                              {"GoalKeeperOpponent": true}]})");
  // Player 2 stands in lane 1.2 and player 3 keeps that x. Player 4 takes the first side, 0.8,
  // player 5 has the lane at -0.2, and player 6 takes the second side, 0.3.
  const float team[] = {0, 1.2f, 1.2f, 0.8f, -0.2f, 0.3f};
  for (int n = 1; n <= 6; ++n) EXPECT_NEAR(player(n).transform().localPosition().x, team[n - 1], 1e-6f) << "Player " << n;
  // The two running opponents without a lane get 0.54 and 0.04, the first and second side,
  // although three lane entries stand around them. The guards' lanes replace the spots that their
  // direction would give them.
  const float opponents[] = {0.9f, 0.54f, 0.1f, 1.1f, 0.04f};
  for (int n = 1; n <= 5; ++n)
    EXPECT_NEAR(opponent(n).transform().localPosition().x, opponents[n - 1], 1e-6f) << "Opponent " << n;
  // The lane has to reach the stored starting point as well as the transform, or the guard would
  // start in one place and sweep around another.
  EXPECT_NEAR(opponent(3).MyOriginalPosition.x, 0.1f, 1e-6f) << "a guard sweeps from its lane";
  EXPECT_NEAR(opponent(4).MyOriginalPosition.x, 1.1f, 1e-6f);
}

// One opponent of each kind, plus a fixed one after the guard, in a single level. z runs 1, 3, 5
// from the first opponent's 1 in steps of 2, while the goalkeeper ignores the row and stands at
// the last piece's marker.
TEST_F(PitchLayout, OpponentsStandWhereTheirKindPutsThem) {
  buildLevel(std::string(R"({"PlayAreaLength": 2, "additionInFirstOpponentZPosition": 1,
      "distancebetweenopponentplayer": 2, )") + kShortTeam + R"(,
      "OpponentPlayersInfo": [{"RunningOpponent": true},
                              {"GuardOpponent": true, "GuardOpponentRightDirection": true},
                              {"RunningOpponent": true, "StopRandomization": true},
                              {"GoalKeeperOpponent": true}]})");
  AIController &runner = opponent(1), &guard = opponent(2), &second = opponent(3), &keeper = opponent(4);
  expectNear(runner.transform().localPosition(), Vec3(0.54f, 0, 1), "running opponent");
  // Angles are read back between 0 and 360, so a turn of -138 degrees comes out as 222.
  expectNear(runner.transform().eulerAngles(), Vec3(0, 360 - 138, 0), "running opponent's turn");
  expectNear(guard.transform().localPosition(), Vec3(0.29f, 0, 3), "guard going right");
  EXPECT_TRUE(facesBall(guard.transform()));
  // A fixed opponent copies the x of the entry before it whatever its kind, here 0.29 from a guard
  // and not a side of the running opponents.
  expectNear(second.transform().localPosition(), Vec3(0.29f, 0, 5), "keeps the guard's x");
  const PlayAreaInfo& last = *level().groundParts.back();
  expectNear(keeper.transform().position(), last.GoalKeeperPosition->position(), "goalkeeper");
  EXPECT_EQ(keeper.transform().parent(), &level().transform());
  EXPECT_TRUE(facesBall(keeper.transform()));

  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(opponent(n).gameObject().name(), "Opponent " + std::to_string(n));
    EXPECT_TRUE(opponent(n).gameObject().activeSelf());
  }
  EXPECT_TRUE(runner.running && second.running);
  EXPECT_TRUE(guard.GuardPlayer && guard.RightDirection);
  EXPECT_TRUE(keeper.GoalKeeper);
  EXPECT_EQ(pl::service<OpponentPlayerManager>()->goalkeeper.get(), &keeper);
  EXPECT_TRUE(keeper.GoalKeeperDiveColliders->activeSelf()) << "a goalkeeper's dive detectors are armed";
  EXPECT_FALSE(guard.GoalKeeperDiveColliders->activeSelf());
}

TEST_F(PitchLayout, GuardsWithoutADirectionStandOnTheLeftSpot) {
  buildLevel(std::string(R"({)") + kShortTeam +
             R"(, "OpponentPlayersInfo": [{"GuardOpponent": true}, {"RunningOpponent": true},
                                          {"RunningOpponent": true}]})");
  EXPECT_NEAR(opponent(1).transform().localPosition().x, 0.836f, 1e-5f);
  // The guard drew no side: the running opponents still start the alternation.
  EXPECT_NEAR(opponent(2).transform().localPosition().x, 0.54f, 1e-5f);
  EXPECT_NEAR(opponent(3).transform().localPosition().x, 0.04f, 1e-5f);
}

pl::GameObject* named(pl::Engine& e, const char* name) { return e.find(name); }

// The entry asks for both hazards. Finding the barrel by name and no spring proves that one was
// chosen, not that the two were placed on top of each other.
TEST_F(PitchLayout, ABarrelTakesPrecedenceOverASpringAndStandsBehindThePlayer) {
  buildLevel(R"({"distancebetweenplayer": 1.5, "PlayersInfo": [{"PassPlayer": true},
      {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true, "SpringPlacement": true}},
      {"PenaltyKickPlayer": true}]})");
  pl::GameObject* barrel = named(*engine, "newB");
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(named(*engine, "newS"), nullptr);
  EXPECT_EQ(barrel->transform().parent(), nullptr) << "hazards stand at the scene root";
  Vec3 p = player(2).transform().position();
  float height = pl::service<StadiumManager>()->BarrelHeightPosition->position().y;
  // x and z come from the player and the height from the stadium's marker. The barrel stands 0.2
  // lower in z, on the side from which the ball arrives.
  expectNear(barrel->transform().position(), Vec3(p.x, height, p.z - 0.2f), "barrel");
  EXPECT_EQ(player(2).gameObject().name(), "Player 2");
}

// The fixed entry makes the x predictable: the player takes that of player 2, and the spring is
// compared with it exactly, unlike an opponent's spring, which is shifted at random.
TEST_F(PitchLayout, ATeamSpringBesideAFixedPlayerStandsAtHisXAndRenamesHim) {
  buildLevel(R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
      {"PassPlayer": true, "StopRandomization": true, "FieldDestroy": {"SpringPlacement": true}},
      {"PenaltyKickPlayer": true}]})");
  pl::GameObject* spring = named(*engine, "newS");
  ASSERT_NE(spring, nullptr);
  PlayerController& p = player(3);
  // The new name marks a player whom the ball is to pass over. A barrel leaves the name alone, as
  // the test before this one checks, so code that looks players up by "Player N" does not find
  // this one.
  EXPECT_EQ(p.gameObject().name(), "nothim");
  EXPECT_NEAR(p.transform().localPosition().x, player(2).transform().localPosition().x, 1e-6f);
  float height = pl::service<StadiumManager>()->SpringHeightPosition->position().y;
  Vec3 at = p.transform().position();
  expectNear(spring->transform().position(), Vec3(at.x, height, at.z - 0.167f), "spring");
  // The spring object carries both models, and placing it has to leave exactly one of them active.
  BallSpringTrigger& board = *spring->getComponent<BallSpringTrigger>();
  EXPECT_TRUE(board.PlayerSpring->gameObject().activeSelf());
  EXPECT_FALSE(board.OpponentSpring->gameObject().activeSelf());
}

TEST_F(PitchLayout, AnOpponentSpringShowsTheOpponentModelAndJittersSideways) {
  buildLevel(std::string(R"({)") + kShortTeam +
             R"(, "OpponentPlayersInfo": [{"RunningOpponent": true, "FieldDestroy": {"SpringPlacement": true}}]})");
  pl::GameObject* spring = named(*engine, "newS");
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(opponent(1).gameObject().name(), "Opponent 1") << "only a team player is passed over";
  BallSpringTrigger& board = *spring->getComponent<BallSpringTrigger>();
  EXPECT_FALSE(board.PlayerSpring->gameObject().activeSelf());
  EXPECT_TRUE(board.OpponentSpring->gameObject().activeSelf());
  float dx = spring->transform().position().x - opponent(1).transform().position().x;
  // The sideways shift differs from run to run, so only its limit of 0.1 either way is checked.
  EXPECT_LE(std::abs(dx), 0.1f);
}

TEST_F(PitchLayout, AHurdleEntryShowsExactlyOneOfThePlayersHurdles) {
  buildLevel(R"({"PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"HurdlePlacement": true}},
                                 {"PassPlayer": true}, {"PenaltyKickPlayer": true}]})");
  // Adds up the active flags as 0 or 1. The test asks for a sum of 1 and leaves open which hurdle
  // it is, so any choice among them passes.
  auto shownHurdles = [](PlayerController& p) {
    int n = 0;
    for (auto& h : p.Hurdles) n += h->gameObject().activeSelf();
    return n;
  };
  EXPECT_EQ(shownHurdles(player(2)), 1);
  // The sum covers the players on both sides of the entry and the penalty kicker, so a hurdle
  // shown on the wrong one is caught.
  EXPECT_EQ(shownHurdles(player(1)) + shownHurdles(player(3)) + shownHurdles(player(4)), 0);
}

TEST_F(PitchLayout, TheCameraTargetRidesOnTheBallUnlessItIsStopped) {
  buildLevel(std::string("{") + kShortTeam + "}");
  pl::Transform& target = *pl::service<StadiumManager>()->CameraTarget;
  pl::Transform& ball = pl::service<PlayerManager>()->Ball->transform();
  frames(1);  // the zero-length tween lands it on the ball
  EXPECT_EQ(target.parent(), &ball);
  expectNear(target.position(), ball.position(), "on the ball");

  // The target has to leave the ball first: still its child, it would go on riding along whatever
  // the call below does. The place at (5, 0, 5) is away from the ball, so that an unwanted move
  // would show.
  target.setParent(nullptr, true);
  target.setPosition(Vec3(5, 0, 5));
  // The object's name is the switch: the plain call leaves a target named "Stop" where it is.
  target.gameObject().setName("Stop");
  level().SetCamFollowLineDrawCameraTarget();
  frames(1);
  EXPECT_EQ(target.parent(), nullptr);
  expectNear(target.position(), Vec3(5, 0, 5), "a stopped target stays");

  level().SetCamFollowLineDrawCameraTarget(&player(2), 0.5f);  // the spring's form ignores the name
  frames(1);
  EXPECT_EQ(target.parent(), &ball);
  expectNear(target.position(), ball.position(), "on the ball again");
}

}  // namespace
}  // namespace passline::testing
