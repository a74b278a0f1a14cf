// The shot: what a stop of the meter gives, the flight along its curve and where it ends, a
// flight stopped by the keeper, and the coins the ball picks up on its way.
#include <cmath>

#include "content/templates.h"
#include "opponents/animator_controller.h"
#include "opponents/ai_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "rewards/game_currency_handler.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"
#include "platform/ui/text.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/store/store.h"
#include "session/game_constraints.h"
#include "shot/camera_shake.h"
#include "shot/goal_boundry.h"
#include "shot/goal_celebration.h"
#include "shot/goal_net.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/hit_point_meter_handler.h"
#include "shot/parabola_kick.h"
#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "session/game_keys.h"

namespace passline::testing {
namespace {

class Shot : public PassingFixture {
 protected:
  HitPointMeterHandler& meter() { return *pl::service<HitPointMeterHandler>(); }
  // The penalty-kick player holds the ball; the meter sweeps.
  void openMeter() {
    players().CurrentPlayer = &player(3);
    ball().transform().setPosition(player(3).FootBallPositionKick->position());
    pl::service<GoalManager>()->Goal->GB->notAllow = true;  // as the reception arms it
    meter().HitPointActivation(nullptr);
  }
  // Stops the meter with its pointer `offset` from the centre along the meter's local x.
  void stopAt(float offset) {
    pl::tween::pause(meter().Slider->gameObject());
    meter().Slider->setLocalPosition(meter().CenterPoint->localPosition() + pl::Vec3(offset, 0, 0));
    meter().StopSlider();
  }
  int coins() { return pl::service<GameCurrencyHandler>()->Coins; }
};

TEST_F(Shot, TheMeterOutcomeByTheOffsetFromItsCentre) {
  struct Case {
    float offset;
    int p;
    float hitPoint;
    bool power;
    int coins;
    float points, bounce, distance;
  } cases[] = {
      {0.0f, 10, 20, true, 25, 75, 4, 15},
      {0.06f, 5, 15, true, 17, 50, 2.5f, 8},
      {0.09f, 2, 12, true, 13, 35, 0, 4.5f},  // m = 0.75: a power shot, yet flat
      {0.12f, 0, 10, false, 0, 25, 0, 1},
      {0.5f, 0, 10, false, 0, 25, 0, 1},  // beyond the edge counts as the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    play();
    openMeter();
    const int before = coins();
    stopAt(c.offset);
    const ShotOutcome o = meter().Outcome(c.offset);
    EXPECT_EQ(o.p, c.p);
    EXPECT_FLOAT_EQ(meter().HitPointtogive, c.hitPoint);
    EXPECT_EQ(ball().nonStop, c.power);
    EXPECT_EQ(ball().Balltrail->activeSelf(), c.power);
    EXPECT_EQ(coins() - before, c.coins);
    EXPECT_EQ(pl::service<UIManager>()->CoinText->text(), std::to_string(coins())) << "the HUD's counter is up to date";
    EXPECT_FLOAT_EQ(ball().movingPoints, c.points);
    EXPECT_FLOAT_EQ(ball().bouncingHeight, c.bounce);
    EXPECT_FLOAT_EQ(ball().Distance, c.distance);
    EXPECT_FALSE(meter().SliderStopBtn->activeSelf());
    EXPECT_EQ(player(3).AC->animation, AnimatorController::kBallPenaltyKick);
  }
}

// Every stop of the meter, in steps of 0.02 of its reach, after two real passes: a power shot
// crosses the goal line under the crossbar, meets the net, bursts the goal and wins; a weak shot
// is held by the keeper. Both when the meter is stopped the moment it opens (the kick meets the ball at the
// kicker's foot, before it is set on its spot) and when the ball lies on its spot.
TEST_F(Shot, EveryPowerShotFromTheMeterEndsInTheNetAndEveryWeakOneIsHeld) {
  for (float settle : {0.0f, 1.5f}) {
    for (int step = 0; step <= 50; ++step) {
      const float m = step * 0.02f;
      SCOPED_TRACE("m " + std::to_string(m) + (settle > 0 ? ", the ball on its spot" : ", the ball at the foot"));
      play();
      ASSERT_LT(passTo(2), 600);
      seconds(1.5f);
      ASSERT_LT(passTo(3), 600);
      while (!meter().SliderStopBtn->activeInHierarchy()) frames(1);
      seconds(settle);
      pl::tween::pause(meter().Slider->gameObject());
      meter().Slider->setLocalPosition(meter().CenterPoint->localPosition() + pl::Vec3(m * HitPointMeterHandler::kMeterReach, 0, 0));
      click("SliderStopBtn");
      const bool power = meter().Outcome(m * HitPointMeterHandler::kMeterReach).powerShot;
      ASSERT_EQ(ball().nonStop, power);

      const GoalInfo& goal = *pl::service<GoalManager>()->Goal;
      const float lineZ = goal.transform().position().z;
      float crossing = -1;  // the ball's height where it crosses the goal line
      pl::Vec3 last = ball().transform().position();
      for (int i = 0; i < 600 && pl::service<GameManager>()->IsGamePlayState(); ++i) {
        frames(1);
        const pl::Vec3 now = ball().transform().position();
        if (crossing < 0 && last.z < lineZ && now.z >= lineZ)
          crossing = last.y + (now.y - last.y) * (lineZ - last.z) / (now.z - last.z);
        last = now;
      }
      const bool broken = goal.BreakedGoal->gameObject().activeSelf();
      if (power) {
        EXPECT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
        EXPECT_TRUE(goal.Net->Bulging()) << "the ball never met the net";
        EXPECT_TRUE(broken) << "the power shot went through the net without breaking the goal";
        const pl::Vec3 in = goal.transform().inverseTransformPoint(ball().transform().position());
        EXPECT_GT(in.z, content::kGoalDepth) << "the power shot stopped in the goal instead of flying on";
        EXPECT_GE(crossing, 0) << "never reached the goal line";
        EXPECT_LT(crossing + PlayerManager::kBallRestHeight, content::kGoalHeight - 0.02f)
            << "crossed the line over the crossbar";
        EXPECT_FALSE(pl::service<UIManager>()->GamePlayNearMissText->gameObject().activeSelf())
            << "a shot through the keeper's zone is no near miss";
      } else {
        EXPECT_TRUE(pl::service<GameManager>()->IsGameOverState());
        EXPECT_TRUE(opponent(1).grabBall) << "the keeper let a weak shot through";
        EXPECT_FALSE(broken);
      }
    }
  }
}

TEST_F(Shot, TheFlightVisitsAllButTheLastTwoSamplesThenHandsTheBallToPhysicsAndWins) {
  play();
  openMeter();
  const pl::Vec3 S = ball().transform().position();
  // Short of the goal line, where the net would take the ball.
  ball().SetParabolaKick(ball().rigid.get(), 25, 0, 0.5f, &ball().gameObject());
  const size_t objects = engine->objects().size();
  ball().Launch();
  frames(1);
  ASSERT_EQ(ball().listPositions.size(), 26u);
  EXPECT_EQ(ball().listPositions.front(), S);
  EXPECT_NEAR(ball().listPositions.back().z, S.z + 0.5f, 1e-4f);
  EXPECT_FALSE(ball().MR->enabled()) << "the clone flies in the ball's place";
  EXPECT_TRUE(ball().BallClone->gameObject().activeSelf());
  for (int i = 0; i < 600 && pl::service<GameManager>()->IsGamePlayState(); ++i) frames(1);
  // Physics has not stepped since the flight's end: the ball stands where the last step took
  // it, sample 23, t = 23/25 of the way (flat: along the straight line).
  EXPECT_NEAR(ball().transform().position().z, S.z + 0.5f * 23.0f / 25.0f, 1e-3f);
  EXPECT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
  EXPECT_TRUE(ball().MR->enabled());
  EXPECT_FALSE(ball().BallClone->gameObject().activeSelf());
  EXPECT_FALSE(ball().rigid->isKinematic()) << "the little push hands the ball to physics";
  EXPECT_TRUE(ball().rigid->useGravity());
  EXPECT_NE(engine->find("Follow"), nullptr) << "the camera's mark is out";
  EXPECT_EQ(engine->objects().size(), objects) << "the shot's end makes no object: the mark was made with the ball";
  EXPECT_FLOAT_EQ(ball().LaunchSpeed, 0.02f) << "the step time shrank from 0.04 to 0.02";
}

TEST_F(Shot, AFlightOfFewerThanThreeSamplesFinishesAtOnce) {
  play();
  openMeter();
  ball().SetParabolaKick(ball().rigid.get(), 1, 0, 1, &ball().gameObject());
  const pl::Vec3 S = ball().transform().position();
  ball().Launch();
  frames(1);
  EXPECT_EQ(ball().listPositions.size(), 2u);
  EXPECT_NEAR(pl::distance(ball().transform().position(), S), 0, 0.02f);
  EXPECT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
}

TEST_F(Shot, AFlightStoppedOnItsWayShowsTheBallAgainAndCompletesNothing) {
  play();
  openMeter();
  ball().SetParabolaKick(ball().rigid.get(), 50, 2, 10, &ball().gameObject());
  ball().Launch();
  seconds(0.3f);
  ASSERT_FALSE(ball().MR->enabled());
  ball().StopLaunch();  // as the keeper holding a weak shot does
  seconds(3);
  EXPECT_TRUE(ball().MR->enabled());
  EXPECT_FALSE(ball().BallClone->gameObject().activeSelf());
  EXPECT_TRUE(ball().rigid->isKinematic());
  EXPECT_EQ(engine->find("Follow"), nullptr);
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
}

TEST_F(Shot, EachCoinTheBallTouchesPaysThree) {
  play();
  const pl::Vec3 b = ball().transform().position();
  pl::Transform& holder = engine->createObject("CoinRow").transform();
  for (int i = 1; i <= 2; ++i) content::buildCoin(*engine, holder, b + pl::Vec3(0, 0, 0.5f * i));
  const int before = coins();
  ball().SetParabolaKick(ball().rigid.get(), 40, 0, 2, &ball().gameObject());
  players().CurrentPlayer = &player(1);
  ball().Launch();
  seconds(2.5f);
  EXPECT_EQ(coins() - before, 6);
}

// A goal as a player scores it: two drawn passes, the meter stopped on its centre with the stop
// button. The ball crosses the line in slow motion, meets the back net, which bulges round the
// spot, the view shakes, the stands roar, confetti flies and GOAL! is stamped; the power shot
// then bursts the goal and flies on over the distance markers; time runs at its
// full speed again before the card. With reduced motion the same goal comes without the slow
// motion and the shake.
TEST_F(Shot, AGoalFromTheMeterMeetsTheNetWithTheCelebration) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    play();
    engine->system<pl::Store>()->setInt(GameConstraints::SettingReducedMotion, reduced ? 1 : 0);
    CameraShake& shake = pl::service<GameManager>()->Cam->gameObject().addComponent<CameraShake>();
    ASSERT_LT(passTo(2), 600);
    seconds(1.5f);
    ASSERT_LT(passTo(3), 600);
    while (!meter().SliderStopBtn->activeInHierarchy()) frames(1);
    pl::tween::pause(meter().Slider->gameObject());
    meter().Slider->setLocalPosition(meter().CenterPoint->localPosition());
    click("SliderStopBtn");

    const GoalInfo& goal = *pl::service<GoalManager>()->Goal;
    const pl::AudioSource& stands = *pl::service<SoundManager>()->EffectSource;
    float slowest = 1, deepest = 0;
    bool shook = false, roared = false, stamped = false, showered = false;
    pl::Vec3 met(0);
    const pl::GameObject* stamp = nullptr;
    for (const auto& o : engine->objects())
      if (o->name() == "GoalStampText") stamp = o.get();
    ASSERT_NE(stamp, nullptr);
    while (!pl::service<UIManager>()->LevelComplete->activeInHierarchy() && engine->time().frameCount < 100000) {
      frames(1);
      slowest = std::min(slowest, engine->time().timeScale);
      shook = shook || shake.Shaking();
      roared = roared || (stands.isPlaying() && stands.clip() == pl::service<SoundManager>()->CrowdRoarSound);
      // As the ball meets the net, while the flight goes on over the markers.
      stamped = stamped || (stamp->activeInHierarchy() && pl::service<GameManager>()->IsGamePlayState());
      for (const auto& burst : goal.Celebration->Confetti) showered = showered || burst->isPlaying();
      if (goal.Net->Bulging() && met == pl::Vec3(0)) met = ball().transform().position();
      if (goal.Net->Bulging()) deepest = std::max(deepest, goal.Net->DepthAt(met.x - goal.transform().position().x, met.y));
    }
    ASSERT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
    EXPECT_NE(met, pl::Vec3(0)) << "the ball never met the net";
    EXPECT_GT(deepest, 0.05f) << "the net hardly moved where the ball hit it";
    EXPECT_LT(goal.Net->DepthAt(-content::kGoalHalfWidth + 0.01f, met.y), 0.01f) << "the net is held at the posts";
    EXPECT_TRUE(roared && stamped && showered);
    if (reduced) {
      EXPECT_FLOAT_EQ(slowest, 1.0f);
      EXPECT_FALSE(shook);
    } else {
      EXPECT_LT(slowest, 0.5f) << "no slow motion";
      EXPECT_TRUE(shook);
    }
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f) << "the card comes at full speed";
    EXPECT_FALSE(shake.Shaking());
    EXPECT_TRUE(goal.BreakedGoal->gameObject().activeSelf()) << "the power shot burst the goal after the net";
    EXPECT_GE(pl::service<GameKeys>()->GetHighestScore(), 10) << "the distance markers measured nothing";
  }
}

// A pause in the goal's slow motion holds the game still for as long as it lasts: the slow
// motion neither runs down nor sets the clock going under the pause card; the resume gives the
// slow moment back, and it comes to full speed as it would have.
TEST_F(Shot, APauseInTheGoalsSlowMotionHoldsTheGameStillAndResumesTheSlowMoment) {
  play();
  ASSERT_LT(passTo(2), 600);
  seconds(1.5f);
  ASSERT_LT(passTo(3), 600);
  while (!meter().SliderStopBtn->activeInHierarchy()) frames(1);
  pl::tween::pause(meter().Slider->gameObject());
  meter().Slider->setLocalPosition(meter().CenterPoint->localPosition());
  click("SliderStopBtn");
  pl::Time& time = engine->time();
  for (int i = 0; i < 600 && time.timeScale >= 1; ++i) frames(1);
  ASSERT_LT(time.timeScale, 1.0f) << "no slow motion";
  ASSERT_TRUE(pl::service<GameManager>()->IsGamePlayState()) << "the flight is still on";
  click("PauseBtn");
  ASSERT_EQ(time.timeScale, 0.0f);
  const pl::Vec3 held = ball().transform().position();
  frames(300);  // five seconds of the player's time, longer than the slow motion and its ramp
  EXPECT_EQ(time.timeScale, 0.0f) << "the slow motion set the clock going under the pause";
  EXPECT_EQ(ball().transform().position(), held);
  click("ResumeBtn");
  EXPECT_LT(time.timeScale, 1.0f) << "the resume skipped the slow moment";
  EXPECT_GT(time.timeScale, 0.0f);
  for (int i = 0; i < 600 && time.timeScale < 1; ++i) frames(1);
  EXPECT_FLOAT_EQ(time.timeScale, 1.0f);
}

TEST_F(Shot, TheBestShotsBallComesToRestAtTheFootOfTheEndStandInView) {
  play();
  openMeter();
  stopAt(0);  // the best shot: 15 units long, its ball released just short of the end stand
  for (int i = 0; i < 600 && pl::service<GameManager>()->IsGamePlayState(); ++i) frames(1);
  ASSERT_TRUE(pl::service<GameManager>()->IsLevelCompleteState());
  const int feet = pl::service<GameKeys>()->GetHighestScore();
  EXPECT_GE(feet, 80) << "the flight measured up to the last marker";
  seconds(20);
  const pl::Transform& back = pl::service<StadiumManager>()->StadiumBackArea->transform();
  const pl::Vec3 at = ball().transform().position() - back.position();
  EXPECT_GT(at.y, 0) << "on the ground, not fallen through it";
  EXPECT_GT(at.z, 12.3f) << "past the last marker, where the flight left it";
  const pl::BoxCollider& wall = *back.gameObject().findChild("Backstop")->getComponent<pl::BoxCollider>();
  EXPECT_LT(at.z, wall.center.z - wall.size.z / 2) << "stopped at the stand's foot, not inside the stand";
  EXPECT_LT(glm::length(ball().rigid->velocity()), 1e-3f) << "at rest";
  EXPECT_EQ(pl::service<GameKeys>()->GetHighestScore(), feet) << "the rest after the flight changes no measure";
}

}  // namespace
}  // namespace passline::testing
