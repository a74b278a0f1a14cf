// A team player receiving a pass: the timeline from the ball's contact, the super pass's
// effects, what is ignored, and the penalty-kick player's reception that opens the shot.
#include "level/level_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "passing/line_controller.h"
#include "passing/wrong_path_detector.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "passing_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"
#include "shot/goal_boundry.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/hit_point_meter_handler.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class Reception : public PassingFixture {
 protected:
  bool nearMissShown() { return pl::service<UIManager>()->GamePlayNearMissText->gameObject().activeSelf(); }
};

// Time counts from the contact. Drawing is still locked after 0.2 s and free after 0.3 s, which
// brackets the 0.25 s; by 1.3 s in all, the ball rests detached on the receiver's pass spot.
TEST_F(Reception, DrawingReturnsAtAQuarterSecondAndTheBallIsSetDownAfter) {
  play();
  ASSERT_LT(passTo(2), 600) << "the pass never arrived";
  // The frame after the contact: stopped, taken to the foot, the new carrier.
  PlayerController& p2 = player(2);
  EXPECT_FALSE(ball().free);
  EXPECT_FALSE(ball().Kicked);
  EXPECT_EQ(ball().ReceivedPlayer.get(), &p2);
  EXPECT_EQ(p2.AC->animation, AnimatorController::kKickIdle);
  EXPECT_EQ(line().LR->positionCount(), 0);
  EXPECT_TRUE(line().linePositions.empty());
  EXPECT_TRUE(line().DoneDrawing);
  seconds(0.2f);
  EXPECT_TRUE(line().DoneDrawing);
  seconds(0.1f);
  EXPECT_FALSE(line().DoneDrawing) << "drawing is back after 0.25 s";
  EXPECT_TRUE(pl::tween::isTweening(ball().gameObject()) || ball().transform().parent() != nullptr)
      << "the ball is still at the foot, not yet set down";
  seconds(0.45f + 0.55f);
  const pl::Vec3 spot = p2.FootBallPositionPass->position();
  EXPECT_NEAR(ball().transform().position().x, spot.x, 1e-4f);
  EXPECT_NEAR(ball().transform().position().z, spot.z, 1e-4f);
  EXPECT_NEAR(ball().transform().position().y, PlayerManager::kBallRestHeight, 1e-4f);
  EXPECT_EQ(ball().transform().parent(), nullptr);
}

// A quick player draws the next pass as soon as drawing returns: the pass's kick then comes
// before the received ball is set down, and the set-down must not cancel the travel the kick
// has scheduled. Every start from the unlock to 20 frames after it, each a fresh level.
TEST_F(Reception, APassDrawnAnyFrameAfterDrawingReturnsLeavesAndArrives) {
  for (int delay = 0; delay <= 20; ++delay) {
    SCOPED_TRACE("drawn " + std::to_string(delay) + " frames after the unlock");
    play();
    ASSERT_LT(passTo(2), 600);
    int waited = 0;
    while (line().DoneDrawing && waited++ < 60) frames(1);
    ASSERT_FALSE(line().DoneDrawing) << "drawing never returned";
    frames(delay);
    drawPath(at(2), at(3), 0.8f);  // a quick stroke: four frames from press to lift
    waited = 0;
    while (players().CurrentPlayer.get() != &player(3) && waited++ < 300) frames(1);
    EXPECT_EQ(players().CurrentPlayer.get(), &player(3)) << "the ball never reached Player 3";
    EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
  }
}

TEST_F(Reception, TheSuperPassKeepsItsEffectsAndPaceThroughTheReceptionAndEndsThere) {
  for (bool super : {true, false}) {
    SCOPED_TRACE(super ? "super pass on" : "super pass off");
    play();
    drawPath(at(1), at(2));
    seconds(0.6f);  // the kick, the ball on its way
    ASSERT_TRUE(ball().Kicked);
    pl::service<LevelManager>()->SuperPass = super;
    pl::service<LevelManager>()->SuperPassCount = 3;
    ball().Balltrail->setActive(true);
    pl::service<UIManager>()->GamePlayNearMissText->gameObject().setActive(true);
    ASSERT_LT(passTo(2), 600);
    EXPECT_EQ(players().NormalSpeedFactor, super ? 2 : 1);
    EXPECT_EQ(players().BoostSpeedFactor, 2);
    EXPECT_EQ(nearMissShown(), super);
    EXPECT_EQ(ball().Balltrail->activeSelf(), super);
    EXPECT_EQ(ball().FireParticle->activeSelf(), super);
    EXPECT_FALSE(pl::service<LevelManager>()->SuperPass);
    EXPECT_EQ(pl::service<LevelManager>()->SuperPassCount, 0);
  }
}

TEST_F(Reception, TheBallIsIgnoredByItsCarrierOutsidePlayAndWhenAnOpponentHasIt) {
  struct Case {
    const char* name;
    void (*arrange)(ParabolaKick&);
  } cases[] = {
      {"an opponent holds it", [](ParabolaKick& b) { b.OpponentGrab = true; }},
      {"first half of a spring pass", [](ParabolaKick& b) { b.BallSpringLaunch = true; }},
      {"the game is over", [](ParabolaKick&) { pl::service<GameManager>()->SetGameOverState(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play();
    c.arrange(ball());
    ball().transform().setPosition(at(2) + pl::Vec3(0, 0.0265f, 0));
    physicsSteps(2);
    frames(2);
    EXPECT_EQ(players().CurrentPlayer.get(), &player(1));
    EXPECT_EQ(ball().ReceivedPlayer.get(), nullptr);
  }
  // The carrier's own volume around the ball at the start of every pass takes nothing.
  play();
  physicsSteps(3);
  EXPECT_EQ(ball().ReceivedPlayer.get(), nullptr);
  EXPECT_EQ(player(1).AC->animation, AnimatorController::kKickIdle);
}

TEST_F(Reception, ThePenaltyKickersReceptionOpensTheShotAndKeepsDrawingLocked) {
  play();
  ASSERT_LT(passTo(2), 600);
  seconds(1.5f);
  const GoalBoundry& boundary = *pl::service<GoalManager>()->Goal->GB;
  EXPECT_FALSE(boundary.notAllow);
  ASSERT_LT(passTo(3), 600);
  frames(1);
  EXPECT_TRUE(boundary.notAllow) << "the goal now waits for the shot";
  EXPECT_TRUE(pl::service<LevelManager>()->PenalityKickTime);
  EXPECT_TRUE(pl::service<HitPointMeterHandler>()->HitPointParent->activeInHierarchy());
  EXPECT_TRUE(pl::service<HitPointMeterHandler>()->SliderStopBtn->activeInHierarchy());
  EXPECT_TRUE(pl::tween::isTweening(pl::service<HitPointMeterHandler>()->Slider->gameObject()));
  seconds(1.5f);
  EXPECT_TRUE(line().DoneDrawing) << "a penalty-kick player never unlocks drawing";
  // The shot camera looks over the kicker's head from behind the ball, down the pitch.
  const pl::Transform& cam = pl::service<GameManager>()->SCam->transform();
  const pl::Vec3 ball = pl::service<PlayerManager>()->Ball->transform().position();
  EXPECT_GT(cam.position().y, 0.42f + 0.01f) << "under the top of the kicker's head";
  EXPECT_LT(cam.position().z, player(3).transform().position().z - 0.5f) << "not behind the kicker";
  EXPECT_NEAR(cam.position().x, ball.x, 0.05f);
  EXPECT_GT(cam.forward().z, 0.9f);
  // The team-mates who have played stand behind the kicker, near that camera: out of the shot.
  for (int mate : {1, 2}) {
    EXPECT_FALSE(player(mate).Playermesh->activeSelf()) << "Player " << mate;
    player(mate).onBecameVisible();
    EXPECT_FALSE(player(mate).Playermesh->activeSelf()) << "Player " << mate << " came back into the shot";
  }
  EXPECT_TRUE(player(3).Playermesh->activeSelf());
}

}  // namespace
}  // namespace passline::testing
