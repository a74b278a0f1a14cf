// The ball along a drawn path: its pass sound, its pace by the physics steps with and without
// the super pass, the roll-out and the lost level, and the reception that prevents it.
#include "audio/sound_manager.h"
#include "level/level_manager.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class BallTravel : public PassingFixture {
 protected:
  // A straight path of `points` points 0.1 apart, from just ahead of the ball up the pitch.
  std::vector<pl::Vec3> path(int points, float spacing = 0.1f) {
    std::vector<pl::Vec3> out;
    pl::Vec3 b = ball().transform().position();
    for (int i = 1; i <= points; ++i) out.push_back(pl::Vec3(b.x, 0.025f, b.z + i * spacing));
    return out;
  }
  // The ball's move along z over one physics step, once it is under way.
  float stepAdvance() {
    float z0 = ball().transform().position().z;
    physicsSteps(1);
    return ball().transform().position().z - z0;
  }
  std::vector<pl::Vec3> points;  // outlives the travel that reads it
};

TEST_F(BallTravel, APathOfSixteenPointsOrMoreGetsTheHardPassSound) {
  for (int n : {15, 16}) {
    SCOPED_TRACE(n);
    play();
    points = path(n);
    players().BallMove(points, 0);
    frames(1);
    const pl::AudioSource& source = *player(1).AS;
    EXPECT_EQ(source.clip() == pl::service<SoundManager>()->HardBallPassSound, n >= 16);
    EXPECT_TRUE(ball().Kicked);
    EXPECT_TRUE(ball().free);
  }
}

TEST_F(BallTravel, ThePaceIsTwoStepsAPhysicsStepUnlessTheSuperPassUsesTheNormalFactor) {
  struct Case {
    const char* name;
    bool superPass;
    int normalFactor;
    float perStep;  // units per physics step at speed 1
  } cases[] = {{"super pass off", false, 1, 0.04f},
               {"super pass on", true, 1, 0.02f},
               {"super pass on, delivered by a super pass", true, 2, 0.04f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play();
    players().NormalSpeedFactor = c.normalFactor;
    players().BoostSpeedFactor = 2;
    pl::service<LevelManager>()->SuperPass = c.superPass;
    points = path(30);
    players().BallMove(points, 0);
    physicsSteps(3);
    EXPECT_NEAR(stepAdvance(), c.perStep, 1e-4f);
    EXPECT_NEAR(stepAdvance(), c.perStep, 1e-4f);
  }
  // The factor is read at every step: a near miss during the pass slows it from then on.
  pl::service<LevelManager>()->SuperPass = false;
  EXPECT_NEAR(stepAdvance(), 0.04f, 1e-4f);
  pl::service<LevelManager>()->SuperPass = true;
  players().NormalSpeedFactor = 1;
  physicsSteps(1);
  EXPECT_NEAR(stepAdvance(), 0.02f, 1e-4f);
}

TEST_F(BallTravel, TheBallsModelMovesEvenlyFromFrameToFrameThoughTheBallMovesInPhysicsSteps) {
  play();
  points = path(40);
  players().BallMove(points, 0);
  frames(10);  // under way
  const pl::Transform& model = ball().MR->transform();  // what the player sees of the ball
  float ballMin = 1, ballMax = 0, modelMin = 1, modelMax = 0;
  pl::Vec3 b0 = ball().transform().position(), m0 = model.position();
  for (int i = 0; i < 30; ++i) {
    frames(1);
    const float db = pl::distance(ball().transform().position(), b0), dm = pl::distance(model.position(), m0);
    ballMin = std::min(ballMin, db), ballMax = std::max(ballMax, db);
    modelMin = std::min(modelMin, dm), modelMax = std::max(modelMax, dm);
    b0 = ball().transform().position();
    m0 = model.position();
  }
  // 50 steps a second against 60 frames: some frames see no step of the ball at all.
  EXPECT_EQ(ballMin, 0.0f);
  EXPECT_NEAR(modelMin, 0.04f * 50 / 60, 0.002f);
  EXPECT_NEAR(modelMax, 0.04f * 50 / 60, 0.002f);
  EXPECT_LT(pl::distance(model.position(), ball().transform().position()), 0.041f) << "at most a step behind";
}

TEST_F(BallTravel, AnUntakenBallRollsOutAndLosesTheLevelThreeSecondsAfterItStops) {
  play();
  // Every point lies within reach of the ball: no step, the roll-out starts at once.
  const pl::Vec3 b = ball().transform().position();
  points = {pl::Vec3(b.x, 0.025f, b.z + 0.1f), pl::Vec3(b.x + 0.1f, 0.025f, b.z)};
  players().BallMove(points, 0);
  frames(1);
  EXPECT_FALSE(ball().Kicked) << "no step was taken";
  EXPECT_TRUE(ball().free);
  seconds(1.4f);  // the roll slows from 1.25 units a second to rest
  const pl::Vec3 rest = ball().transform().position();
  EXPECT_GT(pl::distance(rest, b), 0.7f);
  EXPECT_LT(pl::distance(rest, b), 0.85f);
  EXPECT_NEAR(rest.y, b.y, 1e-5f) << "the ball keeps its height";
  seconds(2.8f);
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
  seconds(0.3f);
  EXPECT_TRUE(pl::service<GameManager>()->IsGameOverState());
}

TEST_F(BallTravel, TakingTheBallDuringTheRollOutOrTheWaitPreventsTheLoss) {
  for (float takenAfter : {0.5f, 2.5f}) {
    SCOPED_TRACE(takenAfter);
    play();
    const pl::Vec3 b = ball().transform().position();
    points = {pl::Vec3(b.x, 0.025f, b.z + 0.1f)};
    players().BallMove(points, 0);
    seconds(takenAfter);
    // What a team player's reception does first.
    players().StopMove();
    ball().free = false;
    seconds(5);
    EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
  }
}

TEST_F(BallTravel, NothingMovesOutsidePlay) {
  play();
  pl::service<GameManager>()->SetGameOverState();
  const pl::Vec3 b = ball().transform().position();
  points = path(10);
  players().BallMove(points, 0.2f);
  seconds(1);
  EXPECT_EQ(ball().transform().position(), b);
  EXPECT_FALSE(ball().Kicked);
}

}  // namespace
}  // namespace passline::testing
