// Barrels and hurdles in play: the blast's second, what it puts out of play and what it
// leaves alone; a hurdle's loops and the ball that hits it.
#include <gtest/gtest.h>

#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/blast_trigger.h"
#include "opponents/hurdle_trigger.h"
#include "opponents/hurdles_handler.h"
#include "opponent_play_fixture.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/wrong_path_detector.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// The barrel stands at the second player's feet; two runners and a guard take the field.
constexpr const char* kBarrelLevel = R"({"distancebetweenplayer": 6, "additionInFirstOpponentZPosition": 2,
    "distancebetweenopponentplayer": 1,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                    {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"RunningOpponent": true, "StopRandomization": true},
                            {"GuardOpponent": true, "GuardOpponentRightDirection": true},
                            {"RunningOpponent": true, "StopRandomization": true}]})";

// Plays the barrel level and keeps the hazard together with its ground position, which the tests
// use as the centre around which opponents are placed. Opponents are numbered from 1 in the order
// of the level text: a runner, the guard, then the second runner.
class Barrel : public OpponentPlayFixture {
 protected:
  void SetUp() override {
    OpponentPlayFixture::SetUp();
    // The call returns the barrel and fills in its foot position through the last argument.
    barrel = playWithHazard<BlastTrigger>(kBarrelLevel, "newB", at);
    ASSERT_NE(barrel, nullptr);
  }
  BlastTrigger* barrel = nullptr;
  pl::Vec3 at{0};  // the barrel's foot on the grass
};

TEST_F(Barrel, TheBallsTouchPutsTheOpponentsInTheBlastOutOfPlayDuringOneSecond) {
  AIController& runner = opponent(1);
  AIController& guard = opponent(2);
  AIController& late = opponent(3);
  // Both opponents are moved next to the barrel and stepped there before the ball arrives, so the
  // blast meets them already in place. The third opponent stays away until the blast is over.
  runner.transform().setPosition(at + pl::Vec3(0.3f, 0, 0));
  guard.transform().setPosition(at + pl::Vec3(-0.3f, 0, 0.1f));
  physicsSteps(2);
  putBall(barrel->transform().position());
  physicsSteps(2);
  ASSERT_TRUE(barrel->blast);
  EXPECT_FALSE(barrel->NormalCollider->enabled());
  EXPECT_TRUE(barrel->Blast->activeSelf()) << "the explosion shows";
  for (AIController* o : {&runner, &guard}) {
    EXPECT_TRUE(o->injured);
    EXPECT_EQ(o->AC->animation, AnimatorController::kFall);
  }
  EXPECT_EQ(state(), "GamePlay") << "the blast neither stops the ball nor ends the attempt";

  // The guard's position is taken after the hit and compared 5.6 s later, once all the waits below
  // have passed. Exact float equality is intended: any remaining sweep would change x.
  const float guardX = guard.transform().position().x;
  seconds(1.1f);
  EXPECT_FALSE(barrel->BlastCollider->enabled()) << "spent a second after the touch";
  // The late runner enters the blast area 1.1 s after the touch, when the blast collider is
  // already off. Touching the barrel again must not switch it back on, or this runner would fall.
  late.transform().setPosition(at + pl::Vec3(0, 0, 0.3f));
  putBall(barrel->transform().position());  // and the ball touching it again
  seconds(0.5f);
  EXPECT_FALSE(late.injured) << "too late for the blast";
  EXPECT_FALSE(barrel->BlastCollider->enabled()) << "a second touch does nothing";
  seconds(4);
  EXPECT_FLOAT_EQ(guard.transform().position().x, guardX) << "a blasted guard never sweeps again";
}

TEST_F(Barrel, AnInjuredOpponentIgnoresTheBall) {
  AIController& runner = opponent(1);
  // Setting the flag directly, without a blast, shows that the flag alone makes the opponent
  // ignore a ball placed on it.
  runner.injured = true;
  putBall(runner.transform().position() + pl::Vec3(0, 0.0265f, 0));
  physicsSteps(3);
  EXPECT_FALSE(runner.grabBall);
  EXPECT_EQ(state(), "GamePlay");
}

TEST_F(Barrel, APathMayCrossAnOpponentTheBlastLaidLowButNoOtherOne) {
  AIController& runner = opponent(1);
  WrongPathDetector& finger = *pl::service<LineController>()->WrongPathDetector;
  for (bool injured : {false, true}) {
    SCOPED_TRACE(injured ? "blasted" : "standing");
    runner.injured = injured;
    finger.NowDetect = true;
    finger.wrongPath = false;
    finger.transform().setPosition(runner.transform().position() + pl::Vec3(0, 0.025f, 0));
    physicsSteps(2);
    EXPECT_EQ(finger.IsWrongPass(), !injured);
    finger.transform().setPosition(pl::Vec3(30, 0, -30));
    physicsSteps(2);
  }
}

// Plays a level that lists no opponents and places a hurdle at the second player. It keeps the
// hurdle that the level activated, so the tests can change its motion and send the ball into it.
class Hurdle : public OpponentPlayFixture {
 protected:
  void SetUp() override {
    OpponentPlayFixture::SetUp();
    play(R"({"distancebetweenplayer": 6,
             "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"HurdlePlacement": true}},
                             {"PenaltyKickPlayer": true}]})");
    // A player carries several hurdles and the level shows one of them, so the active one is
    // searched for. Empty slots are skipped.
    for (auto& h : player(2).Hurdles)
      if (h && h->gameObject().activeSelf()) hurdle = h.get();
    ASSERT_NE(hurdle, nullptr) << "the level shows one of the player's hurdles";
  }
  // The volume that stops the ball is found by going through all the engine's objects for the
  // trigger whose HH points at this hurdle. If there is none, the test is marked as failed but
  // continues with the origin as position.
  pl::Vec3 barPosition() {
    for (auto& o : engine->objects())
      if (HurdleTrigger* t = o->getComponent<HurdleTrigger>(); t && t->HH.get() == hurdle) return t->transform().position();
    ADD_FAILURE() << "the hurdle has no volume";
    return pl::Vec3(0);
  }
  HurdlesHandler* hurdle = nullptr;
};

TEST_F(Hurdle, WithTwoYoyoLegsItGoesOutAndBackThenStandsStillAndStillStopsTheBall) {
  pl::Transform& part = hurdle->ObjtoAnimate->transform();
  // The hurdle is switched off while its motion is changed, and switching it on again starts the
  // animation with the new values. The rest pose is read before that restart.
  hurdle->gameObject().setActive(false);
  const pl::Vec3 restPos = part.localPosition();
  const pl::Quat restRot = part.localRotation();
  hurdle->LoopCount = 2;
  hurdle->loopType = pl::LoopType::Yoyo;
  hurdle->speed = 0.5f;
  hurdle->gameObject().setActive(true);
  seconds(0.5f);
  // Position and rotation changes are added up, so either kind of motion counts as being out. The
  // absolute value of the dot product is used because a quaternion and its negation describe the
  // same rotation.
  EXPECT_GT(pl::distance(part.localPosition(), restPos) + (1 - std::abs(glm::dot(part.localRotation(), restRot))), 1e-3f)
      << "out at the end of the first leg";
  // Each leg takes 0.5 s, so the second ends at 1.0 s. At 1.2 s the part must be back at rest, and
  // a third leg would show up during the further second below.
  seconds(0.7f);
  EXPECT_NEAR(pl::distance(part.localPosition(), restPos), 0, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(part.localRotation(), restRot)), 1, 1e-5f);
  const pl::Vec3 still = part.localPosition();
  seconds(1);
  EXPECT_EQ(part.localPosition(), still) << "no third leg";

  putBall(barPosition());
  physicsSteps(2);
  EXPECT_EQ(state(), "GameOver");
  EXPECT_TRUE(ball().SmokeTrail->activeSelf());
  // The smoke has to leave the ball's hierarchy before the ball shrinks, since a child inherits
  // its parent's scale and would shrink with it.
  EXPECT_EQ(ball().SmokeTrail->transform().parent(), nullptr) << "the smoke stays where the ball was stopped";
  // The state changes at the hit, but the screen follows later, within the next 1.1 s.
  EXPECT_FALSE(shown("GameOver"));
  seconds(1.1f);
  EXPECT_TRUE(shown("GameOver"));
  EXPECT_NEAR(ball().transform().localScale().x, 0, 1e-4f) << "shrunk away";
}

TEST_F(Hurdle, HitAfterTheLevelEndedTheBallStillShrinksButTheStateStays) {
  pl::service<GameManager>()->SetLevelCompleteState();
  putBall(barPosition());
  physicsSteps(2);
  EXPECT_EQ(state(), "LevelComplete");
  seconds(1.1f);
  EXPECT_NEAR(ball().transform().localScale().x, 0, 1e-4f);
}

// The second player's hurdle against passes drawn to him at moments spread over its swing.
constexpr const char* kHurdleLevel = R"({"PlayAreaLength": 1, "distancebetweenplayer": 1.5,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"HurdlePlacement": true}},
                    {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";

class HurdleInPlay : public PassingFixture {
 protected:
  // Shows the player's hurdle of that kind instead of the one the level picked; it starts to
  // swing now.
  HurdlesHandler& show(HurdlesHandler::Direction kind) {
    HurdlesHandler* chosen = nullptr;
    for (auto& h : player(2).Hurdles) {
      h->gameObject().setActive(false);
      if (h->Decide == kind) chosen = h.get();
    }
    chosen->gameObject().setActive(true);
    return *chosen;
  }
  // How far the ball's edge is from the bar's footprint on the grass (the net below the bar
  // fills it down to the grass); below 0 the ball is under the bar.
  static float gapToBar(const HurdlesHandler& h, pl::Vec3 ball) {
    const pl::Transform& bar = h.ObjtoAnimate->findChild("HurdleBar")->transform();
    const pl::Vec3 a = bar.transformPoint(pl::Vec3(-0.5f, 0, 0)), b = bar.transformPoint(pl::Vec3(0.5f, 0, 0));
    const pl::Vec2 p(ball.x, ball.z), pa(a.x, a.z), ab(b.x - a.x, b.z - a.z);
    const float t = std::clamp(glm::dot(p - pa, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (pa + ab * t)) - bar.localScale().z / 2 - PlayerManager::kBallRestHeight;
  }
};

// The ball rolls along a drawn path into the hurdle's swing: it is stopped where the bar (or
// the net below it) crosses its way when it gets there, and received where it has moved on.
// The sliding gate meets a straight pass; the swinging arm a pass that goes round its post.
TEST_F(HurdleInPlay, ABallRolledIntoTheSwingIsStoppedWhereTheBarIsInItsWayAndReceivedWhereNot) {
  struct Kind {
    const char* name;
    HurdlesHandler::Direction kind;
    float aside;  // how far the path passes beside the hurdle's spot
  } kinds[] = {{"sliding gate", HurdlesHandler::Direction::Move, 0},
               {"swinging arm", HurdlesHandler::Direction::Rotation, 0.15f}};
  for (const Kind& k : kinds) {
    int stopped = 0, received = 0;
    for (int phase = 0; phase < 8; ++phase) {
      play(kHurdleLevel);
      HurdlesHandler& h = show(k.kind);
      const float start = phase * 2 * h.speed / 8;  // a whole swing, out and back, in eighths
      SCOPED_TRACE(std::string(k.name) + ", drawn " + std::to_string(start) + " s into the swing");
      seconds(start);
      const pl::Vec3 spot = h.transform().position();
      const pl::Vec3 lane = glm::normalize(at(2) - at(1));
      const pl::Vec3 beside = pl::Vec3(spot.x, 0, spot.z) + glm::cross(lane, pl::Vec3(0, 1, 0)) * k.aside;
      press(at(1));
      for (float u = 0.1f; u < 1.001f; u += 0.1f) drag(pl::lerp(at(1), beside, u));
      for (float u = 0.1f; u < 1.001f; u += 0.1f) drag(pl::lerp(beside, at(2), u));
      lift();
      float closest = 1e9f;
      for (int i = 0; i < 600 && pl::service<GameManager>()->IsGamePlayState() && players().CurrentPlayer.get() != &player(2); ++i) {
        frames(1);
        if (ball().Kicked) closest = std::min(closest, gapToBar(h, ball().transform().position()));
      }
      const bool hit = pl::service<GameManager>()->IsGameOverState();
      if (hit) {
        ++stopped;
        EXPECT_LT(gapToBar(h, ball().transform().position()), 0.02f) << "stopped away from the bar";
        EXPECT_TRUE(ball().SmokeTrail->activeSelf());
      } else {
        ++received;
        EXPECT_EQ(players().CurrentPlayer.get(), &player(2));
        // A frame between two physics steps may show the ball grazing the bar's edge.
        EXPECT_GT(closest, -0.01f) << "the ball went through the bar's footprint";
      }
    }
    EXPECT_GT(stopped, 0) << k.name << ": no moment of the swing stood in the way";
    EXPECT_GT(received, 0) << k.name << ": no moment of the swing left the way free";
  }
}

}  // namespace
}  // namespace passline::testing
