// The goal at the far end (a ball rolled in while passing wins at once; in the shot phase only
// a power shot breaks it), the distance markers behind it and the ball-to-goal distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "level/level_manager.h"
#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "passing/foot_calculator.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "pitch_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "session/game_manager.h"
#include "shot/goal_boundry.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

using pl::Vec3;

const char* kLevel = R"({"PlayAreaLength": 2, "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
                         {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";

// Starts play on a built level and moves the ball by hand. Tests choose the phase through flags on
// the ball and on the goal's boundary, so no pass or shot has to be played out.
class GoalDetection : public PitchFixture {
 protected:
  void SetUp() override {
    PitchFixture::SetUp();
    buildLevel(kLevel);
    pl::service<GameManager>()->StartGame();
    frames(1);
  }
  GoalInfo& goal() { return *pl::service<GoalManager>()->Goal; }
  // The cast is unchecked, so it relies on the level's ball being a ParabolaKick.
  ParabolaKick& ball() { return static_cast<ParabolaKick&>(*pl::service<PlayerManager>()->Ball); }
  // Puts the ball in the goal's mouth and lets a physics step see it there.
  void rollIntoGoal() {
    // The collider's centre is given in its own local space, so it has to go through the transform
    // to become a world position.
    const pl::BoxCollider& mouth = *goal().GB->gameObject().getComponent<pl::BoxCollider>();
    ball().transform().setPosition(mouth.transform().transformPoint(mouth.center));
    frames(3);
  }
  // The boundary reacts to the ball coming in, so a second roll counts as a new entry only after
  // the ball has been away for some frames.
  void takeOut() {
    ball().transform().setPosition(Vec3(0.55f, 0.0265f, 0));
    frames(3);
  }
  bool broken() { return goal().BreakedGoal->gameObject().activeSelf(); }
};

TEST_F(GoalDetection, ABallRolledInWhilePassingWinsAtOnceWithTheGoalSound) {
  // Cleared first, so that finding it true afterwards shows that the win set it.
  ball().free = false;
  rollIntoGoal();
  EXPECT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
  EXPECT_TRUE(ball().free);
  EXPECT_EQ(ball().AS->clip(), pl::service<SoundManager>()->GoalSound);
  EXPECT_FALSE(broken());
}

// The shot ends in the net, whatever it is: the boundary completes nothing and breaks nothing;
// a power shot's entry has the camera look at the ball itself.
TEST_F(GoalDetection, InTheShotPhaseTheBoundaryLeavesTheGoalStandingAndTheLevelToTheShot) {
  // This flag is what tells the boundary that the shot phase has begun. Without it the same roll
  // would complete the level, as in the test above.
  goal().GB->notAllow = true;
  rollIntoGoal();
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState()) << "the boundary no longer completes the level";
  EXPECT_FALSE(broken());
  EXPECT_TRUE(goal().NormalGoal->gameObject().activeSelf());

  takeOut();
  ball().nonStop = true;
  // Any value other than zero would do. It lets the zero expected below prove that the power
  // shot's entry reset the camera offset.
  pl::service<GameManager>()->SCam->ZPositionAddition = 0.24f;
  rollIntoGoal();
  EXPECT_FALSE(broken());
  EXPECT_TRUE(goal().NormalGoal->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(pl::service<GameManager>()->SCam->ZPositionAddition, 0.0f);
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
}

TEST(GoalBreak, EveryPieceGetsTwoIndependentPushesBackwardsAndUp) {
  auto engine = pl::createEngine({});
  pl::GameObject& root = engine->createObject("Goal");
  GoalInfo& goal = root.addComponent<GoalInfo>();
  // Differently turned pieces show that the pushes follow each piece's own axes. Pushes along the
  // world's axes would pass for the first piece and fail for the turned ones.
  const Vec3 turns[] = {{0, 0, 0}, {0, 90, 0}, {30, 200, 10}};
  for (const Vec3& turn : turns) {
    pl::GameObject& piece = engine->createObject("Piece", &root.transform());
    piece.transform().setEulerAngles(turn);
    pl::Rigidbody& rb = piece.addComponent<pl::Rigidbody>();
    // Gravity would add its own downward speed during the step and spoil the force worked out from
    // the velocity.
    rb.setUseGravity(false);
    goal.breakableParts.push_back(&rb);
  }
  goal.ThrowBreakableParts();
  engine->frame(0.02f);  // one physics step: a plain force changes the velocity by F / m · dt
  float backs[3], ups[3];
  for (int i = 0; i < 3; ++i) {
    pl::Rigidbody& rb = *goal.breakableParts[i];
    // Dividing by the step undoes the multiplication by dt: a force of 100 on a unit mass gives a
    // speed of 2 after 0.02 s, and 2 / 0.02 is 100 again. The step here and the one passed to
    // frame() must stay equal.
    Vec3 local = rb.transform().inverseTransformDirection(rb.velocity()) / 0.02f;  // the force, per unit mass
    // Backwards is negative z in the piece's own space, so the sign is turned to compare both
    // pushes with the same range of 50 to 200.
    backs[i] = -local.z;
    ups[i] = local.y;
    EXPECT_NEAR(local.x, 0, 1e-3f);
    for (float f : {backs[i], ups[i]}) {
      EXPECT_GE(f, 50 - 1e-2f) << "piece " << i;
      EXPECT_LE(f, 200 + 1e-2f) << "piece " << i;
    }
  }
  // Fails only if the two pushes agree on all three pieces, so a chance tie on one of them does no
  // harm.
  EXPECT_FALSE(backs[0] == ups[0] && backs[1] == ups[1] && backs[2] == ups[2]) << "two draws per piece";
}

class StadiumMeasures : public PitchFixture {};

TEST_F(StadiumMeasures, TheBackAreaCarriesNumberedDistanceMarkers) {
  buildLevel(kLevel);
  auto& slots = pl::service<StadiumManager>()->StadiumBackArea->FootDistanceParts;
  ASSERT_GE(slots.size(), 6u);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Slots count from 0 and markers from 10, so slot 0 is named 10 and slot 5 is named 60.
    const std::string feet = std::to_string(10 * (i + 1));
    EXPECT_EQ(slots[i]->gameObject().name(), feet);
    // Stops the test before child(0) is asked of a slot that has no children.
    ASSERT_GE(slots[i]->childCount(), 1u);
    FootCalculator* marker = slots[i]->child(0)->gameObject().getComponent<FootCalculator>();
    ASSERT_NE(marker, nullptr) << "the marker is the slot's first child";
    EXPECT_EQ(marker->index, static_cast<int>(i));
    EXPECT_FLOAT_EQ(marker->number, 10.0f * (i + 1));
    EXPECT_NEAR(glm::distance(marker->transform().position(), slots[i]->position()), 0, 1e-5f);
  }
}

TEST_F(StadiumMeasures, TheDistanceToTheGoalCountsOnlyAlongThePitch) {
  buildLevel(kLevel);
  StadiumManager& stadium = *pl::service<StadiumManager>();
  pl::Transform& ball = pl::service<PlayerManager>()->Ball->transform();
  const Vec3 reach = stadium.GoalReachPoint->position();
  EXPECT_NEAR(stadium.TotalDistanceOfGoalFromBall, reach.z - ball.position().z, 1e-5f)
      << "measured at level start, with the ball on its spot";
  EXPECT_GT(stadium.TotalDistanceOfGoalFromBall, 5);
  EXPECT_EQ(pl::service<LevelManager>()->getLevelProgress(), 0);

  // Three units to the side but level with the goal along z: the distance is 0 and the progress
  // 100, so the sideways offset has no part in either.
  ball.setPosition(reach + Vec3(3, 0, 0));
  EXPECT_FLOAT_EQ(stadium.CalculateCurrentDistanceofGoalFromBall(), 0);
  EXPECT_EQ(pl::service<LevelManager>()->getLevelProgress(), 100);
  // Subtracting the vector moves the ball 1 sideways and half the total distance back down the
  // pitch. With half the way left progress reads 50, between 0 at the start and 100 at the goal.
  ball.setPosition(reach - Vec3(-1, 0, stadium.TotalDistanceOfGoalFromBall / 2));
  EXPECT_NEAR(stadium.CalculateCurrentDistanceofGoalFromBall(), stadium.TotalDistanceOfGoalFromBall / 2, 1e-4f);
  EXPECT_EQ(pl::service<LevelManager>()->getLevelProgress(), 50);
}

}  // namespace
}  // namespace passline::testing
