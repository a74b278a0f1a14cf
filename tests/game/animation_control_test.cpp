// The characters' animation control: what each request writes, the repeat guard, the base
// pulse, the body held on the ground, and the kick event that starts a pass or the shot.
#include "content/character_animations.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/animator_event_handler.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// Calls the control's requests directly and reads the animator's parameters back. Those
// parameters, the root motion flag and the body's position are where a request leaves its effect.
class AnimationControl : public PassingFixture {
 protected:
  pl::Animator& body(AnimatorController& ac) { return *ac.animator; }
  AnimatorController& opponentControl() { return *opponent(1).AC; }
};

// The control remembers the last animation and ignores a request for the same one. The test
// overwrites what the first request wrote, and the values surviving the repeats show that nothing
// was written again.
TEST_F(AnimationControl, ARepeatedRequestChangesNothingButTheHeadShakeAlwaysPlays) {
  play();
  AnimatorController& ac = *player(2).AC;
  pl::Animator& a = body(ac);
  ac.PlayNormalIdleAnimation();
  EXPECT_EQ(ac.animation, AnimatorController::kNormalIdle);
  // Writes that would be undone if the request took effect again.
  a.setInteger("Phase", 7);
  ac.transform().setLocalPosition(pl::Vec3(0.1f, 0, 0));
  for (int i = 0; i < 5; ++i) {
    ac.PlayNormalIdleAnimation();
    frames(1);
  }
  EXPECT_EQ(a.getInteger("Phase"), 7) << "requested every frame, written once";
  ac.PlayerShakeNo();
  // Overwrites the phase so that a second shake has something to restore. If the guard applied
  // here it would stay at 0.
  a.setInteger("Phase", 0);
  ac.PlayerShakeNo();
  EXPECT_EQ(a.getInteger("Phase"), 10);
  EXPECT_EQ(ac.animation, AnimatorController::kShakeNo);
  // The shake has replaced the remembered animation, so the idle request takes effect once more
  // and writes its phase.
  ac.PlayNormalIdleAnimation();
  EXPECT_EQ(a.getInteger("Phase"), 0);
  EXPECT_FALSE(a.applyRootMotion());
}

TEST_F(AnimationControl, EachRequestWritesItsParametersAndRootMotion) {
  play();
  AnimatorController& ac = opponentControl();
  pl::Animator& a = body(ac);
  struct Case {
    const char* name;
    // Called as (ac.*c.play)(). The outer parentheses are needed because a call binds more tightly
    // than the member pointer operator.
    void (AnimatorController::*play)();
    int phase, idle, strafe;  // -99: not written by this request
    bool rootMotion;
  } cases[] = {
      {"kick idle", &AnimatorController::PlayKickIdleAnimation, -1, 1, -99, true},
      {"running", &AnimatorController::PlayRunningAnimation, 4, 0, -99, false},
      {"attacking idle", &AnimatorController::PlayAttackingIdle, 0, 3, -99, false},
      {"strafe left", &AnimatorController::PlayStrafeLeftAnimation, -99, -99, 1, true},
      {"strafe right", &AnimatorController::PlayStrafeRightAnimation, -99, -99, 2, true},
      {"fall", &AnimatorController::PlayFallAnimation, 6, -99, 0, true},
      {"reverse run", &AnimatorController::PlayReverseRunAnimation, 7, -99, -99, false},
      {"keeper grab", &AnimatorController::PlayGoalKeeperStandingGrab, 1, -99, -99, true},
      {"keeper right dive", &AnimatorController::PlayGoalKeeperRightDive, 2, -99, -99, true},
      {"keeper left dive", &AnimatorController::PlayGoalKeeperLeftDive, 3, -99, -99, true},
      {"keeper fall", &AnimatorController::PlayGoalKeeperFall, 4, -99, -99, true},
  };
  // Neighbouring rows ask for different animations, so the repeat guard does not swallow a
  // request.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the marker in all three parameters before each request. One that still reads -99
    // afterwards was left alone, which a leftover from the previous row could not show.
    for (const char* p : {"Phase", "Idle", "Strafe"}) a.setInteger(p, -99);
    (ac.*c.play)();
    EXPECT_EQ(a.getInteger("Phase"), c.phase);
    EXPECT_EQ(a.getInteger("Idle"), c.idle);
    EXPECT_EQ(a.getInteger("Strafe"), c.strafe);
    EXPECT_EQ(a.applyRootMotion(), c.rootMotion);
  }
}

// Base is raised by the request and cleared by the next frame, so the animator sees it as a short
// trigger. The guard covers the event switch as well: asking for the same tackle with events does
// not arm them.
TEST_F(AnimationControl, TheBasePulseLastsUntilTheNextFrameAndATackleArmsItsEventsOnce) {
  play();
  AnimatorController& ac = opponentControl();
  AIController& ai = opponent(1);
  ai.PlayTackleAnimationEvent = true;
  ac.PlayTackle1Animation(false);
  EXPECT_TRUE(body(ac).getBool("Base"));
  EXPECT_EQ(body(ac).getInteger("Phase"), 5);
  EXPECT_FALSE(ai.PlayTackleAnimationEvent) << "a tackle without events disarms them";
  frames(1);
  EXPECT_FALSE(body(ac).getBool("Base"));
  ac.PlayTackle1Animation(true);
  EXPECT_FALSE(ai.PlayTackleAnimationEvent) << "the tackle is already the last animation: nothing changes";
}

// Only the height is corrected: x and z keep the offsets given here, while y goes from 0.2 to 0,
// or to -0.046 for a fallen opponent.
TEST_F(AnimationControl, TheBodyStaysOnTheGroundExceptAFallenOpponentsInTheGrass) {
  play();
  pl::Transform& teamBody = player(2).AC->transform();
  AnimatorController& oc = opponentControl();
  pl::Transform& opponentBody = oc.transform();
  player(2).AC->PlayFallAnimation();  // a team player has no fall: still on the ground
  oc.PlayFallAnimation();
  teamBody.setLocalPosition(pl::Vec3(0.01f, 0.2f, 0.02f));
  opponentBody.setLocalPosition(pl::Vec3(0.01f, 0.2f, 0.02f));
  frames(1);
  EXPECT_EQ(teamBody.localPosition(), pl::Vec3(0.01f, 0, 0.02f));
  EXPECT_EQ(opponentBody.localPosition(), pl::Vec3(0.01f, -0.046f, 0.02f));
  // Leaving the fall must lift the body again, or it would stay sunk during the next animation.
  oc.PlayAttackingIdle();
  frames(1);
  EXPECT_FLOAT_EQ(opponentBody.localPosition().y, 0.0f);
}

// The same event name serves both kicks. Which one follows depends on the ball's state: a pass
// waits, while a ball prepared with SetParabolaKick launches within the call.
TEST_F(AnimationControl, APassersKickStartsTheBallAFifthOfASecondLaterThePenaltyKickAtOnce) {
  play();
  AnimatorEventHandler& relay = *player(1).AC->gameObject().getComponent<AnimatorEventHandler>();
  line();  // the drawn path the pass follows
  // A reference to the controller's own list, so the assignment below replaces the path the ball
  // will follow.
  std::vector<pl::Vec3>& path = pl::service<LineController>()->linePositions;
  const pl::Vec3 b = ball().transform().position();
  path = {pl::Vec3(b.x, 0.025f, b.z + 0.5f), pl::Vec3(b.x, 0.025f, b.z + 1)};
  EXPECT_TRUE(relay.onAnimationEvent("PlayAnimationEvent"));
  // The checks at 0.15 and 0.25 s lie on either side of the 0.2 s delay.
  seconds(0.15f);
  EXPECT_FALSE(ball().Kicked);
  seconds(0.1f);
  EXPECT_TRUE(ball().Kicked);

  players().StopMove();
  ball().SetParabolaKick(ball().rigid.get(), 25, 0, 2, &ball().gameObject());
  AnimatorEventHandler& kicker = *player(3).AC->gameObject().getComponent<AnimatorEventHandler>();
  // Makes the player whose event is raised the current one before the shot.
  players().CurrentPlayer = &player(3);
  kicker.onAnimationEvent("PlayAnimationEvent");
  EXPECT_TRUE(static_cast<bool>(ball().LaunchCor)) << "the shot is under way";
}

// Reads the events from the animation assets, with no level running. The game waits for these
// names, so a clip that lost one would leave a pass, shot or tackle without its effect.
TEST_F(AnimationControl, TheTeamPlayersClipsRaiseTheirEventsAtTheKick) {
  auto asset = content::teamPlayerAnimator();
  auto eventsOf = [&](const char* state) {
    const pl::AnimState& s = asset->states()[asset->stateId(state)];
    std::vector<std::string> names;
    for (const pl::AnimEvent& e : s.clip->events()) names.push_back(e.name);
    return names;
  };
  EXPECT_EQ(eventsOf("Pass"), (std::vector<std::string>{"PlayAnimationEvent", "PlayNormalAnimation"}));
  EXPECT_EQ(eventsOf("PenaltyKick"),
            (std::vector<std::string>{"PlayerShootCameraAnimation", "PlayAnimationEvent", "PlayNormalAnimation"}));
  EXPECT_EQ(eventsOf("ShakeNo"), (std::vector<std::string>{"PlayNormalAnimation"}));
  auto tackle = content::guardAnimator();
  const pl::AnimState& t = tackle->states()[tackle->stateId("Tackle")];
  // Stops the test on a wrong count, since the index 2 below would otherwise read past the end.
  ASSERT_EQ(t.clip->events().size(), 3u);
  EXPECT_EQ(t.clip->events()[0].name, "StopBallthroughTackle");
  EXPECT_EQ(t.clip->events()[2].name, "PlayAnimationEvent");
}

}  // namespace
}  // namespace passline::testing
