// Choosing the animator's state from its parameters, and the state machine asset as data.
#include "tests/platform/anim_fixture.h"

namespace {

using animtest::AnimScene;
using animtest::clip;
using C = pl::AnimCondition;

// Drives an animator through its parameters and compares the state, clip and clip time it ends up
// with. The first tests use the fixture's ready-made body; later ones build small assets of their
// own, so that rule order, exit times and missing parts can be seen alone. The order is the same
// in the scene tests: write parameters, run frames, then read the result. The expected times show
// that one fixture frame is 0.1 s.
struct Pick {
  const char* what;
  int phase, idle, strafe;
  bool base;
  const char* state;
  const char* kind;  // the pose family the renderer reads from the clip
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pick.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Pick& p, std::ostream* os) { *os << p.what; }

// AnimScene already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnimPick : public AnimScene, public ::testing::WithParamInterface<Pick> {};

TEST_P(AnimPick, ParametersChooseTheStateAndItsClip) {
  const Pick& p = GetParam();
  auto body = makeBody();
  // All four parameters are written for every row, zeros included, so a row states the whole
  // combination the rules see.
  body.anim->setInteger("Phase", p.phase);
  body.anim->setInteger("Idle", p.idle);
  body.anim->setInteger("Strafe", p.strafe);
  body.anim->setBool("Base", p.base);
  frames(1);
  EXPECT_EQ(body.anim->currentState(), p.state) << p.what;
  // Fatal on null, because the next check dereferences the clip.
  ASSERT_NE(body.anim->currentClip(), nullptr);
  EXPECT_EQ(body.anim->currentClip()->kind(), p.kind) << p.what;
  EXPECT_TRUE(pl::log::errors().empty()) << p.what;
}

// Each row starts from a new body in its default state, so an expected "Idle" can mean that no
// rule applied. The two rows with Phase 5 differ only in Base: with it both the tackle rule and
// the base-only rule match and the earlier one wins, without it neither does.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimPick,
    ::testing::Values(Pick{"defaults hold the default state", 0, 0, 0, false, "Idle", "idle"},
                      Pick{"pass", 1, 0, 0, false, "Pass", "pass"},
                      Pick{"running", 4, 0, 0, false, "Run", "run"},
                      Pick{"tackle: phase and base, and it comes before the base-only rule", 5, 0, 0, true,
                           "Tackle", "tackle"},
                      Pick{"base alone picks the later rule", 0, 0, 0, true, "BaseHit", ""},
                      Pick{"phase 5 without base matches nothing: stays", 5, 0, 0, false, "Idle", "idle"},
                      Pick{"kick idle needs both values", -1, 1, 0, false, "KickIdle", "idle"},
                      Pick{"half of a pair is not enough", -1, 0, 0, false, "Idle", "idle"},
                      Pick{"strafe", 0, 0, 1, false, "StrafeLeft", "strafe_left"},
                      Pick{"greater-than test", 10, 0, 0, false, "HeadShake", "headshake"}));

TEST_F(AnimScene, AStateIsKeptUntilAnotherTransitionApplies) {
  auto body = makeBody();
  body.anim->setInteger("Phase", 4);
  // The frame that enters Run also advances its clip, so three frames give 3 x 0.1 = 0.3 s, not
  // 0.2.
  frames(3);
  ASSERT_EQ(body.anim->currentState(), "Run");
  EXPECT_NEAR(body.anim->stateTime(), 0.3, 1e-6);
  // Nothing matches Phase 7: the runner keeps running and its clip time carries on.
  body.anim->setInteger("Phase", 7);
  // Time goes on from 0.3 to 0.5; had the unmatched value restarted the state, it would read 0.2.
  frames(2);
  EXPECT_EQ(body.anim->currentState(), "Run");
  EXPECT_NEAR(body.anim->stateTime(), 0.5, 1e-6);
  // A new state starts its clip from the beginning.
  body.anim->setInteger("Phase", 0);
  frames(1);
  EXPECT_EQ(body.anim->currentState(), "Idle");
  EXPECT_NEAR(body.anim->stateTime(), 0.1, 1e-6);
}

TEST_F(AnimScene, ARepeatedWriteDoesNotRestartTheState) {
  auto body = makeBody();
  body.anim->setInteger("Phase", 10);
  frames(4);
  // The head shake rule still matches on every frame, but its target is already the current state,
  // so time runs on to 0.5 s. A restart would read 0.1.
  body.anim->setInteger("Phase", 10);  // a head shake asked for twice
  frames(1);
  EXPECT_EQ(body.anim->currentState(), "HeadShake");
  EXPECT_NEAR(body.anim->stateTime(), 0.5, 1e-6);
}

TEST_F(AnimScene, ParametersWrittenDuringTheFrameAreSeenByThatFramesAnimation) {
  // Per-frame updates run before the animation phase, so a request lands in the same frame.
  struct Requester : pl::Behaviour {
    pl::Animator* anim = nullptr;
    void update() override { anim->setInteger("Phase", 1); }
  };
  auto body = makeBody();
  frames(1);
  // The pointer is set before the next frame runs, because update() uses it without a null check.
  body.go->addComponent<Requester>().anim = body.anim;
  frames(1);  // start runs, then update writes, then the animator picks
  EXPECT_EQ(body.anim->currentState(), "Pass");
}

TEST_F(AnimScene, ExitTimeLeavesAOneShotWhenItHasPlayedThrough) {
  // The same two rules in either order: the first that applies decides.
  auto make = [](bool exitFirst) {
    auto a = std::make_shared<pl::AnimatorAsset>("Shot");
    a->addInteger("Phase");
    a->addState("Idle", clip("idle", 1, true));
    a->addState("Kick", clip("kick", 0.45f, false));
    // Exit time counts in clip lengths: 1 means the whole 0.45 s clip has played.
    auto exit = pl::AnimTransition::between("Kick", "Idle").afterExit(1);
    auto kick = pl::AnimTransition::anyState("Kick").when("Phase", 3);
    // Rules are tried in the order they were added, so this swap is the only difference between
    // the two assets.
    a->addTransition(exitFirst ? exit : kick);
    a->addTransition(exitFirst ? kick : exit);
    return a;
  };
  auto leaves = makeBody("Leaves", make(true));
  auto holds = makeBody("Holds", make(false));
  for (auto* b : {&leaves, &holds}) b->anim->setInteger("Phase", 3);
  frames(5);  // 0.5 s into a 0.45 s clip: played through; the exit is taken on the next pick
  for (auto* b : {&leaves, &holds}) {
    EXPECT_EQ(b->anim->currentState(), "Kick");
    EXPECT_TRUE(b->anim->finished());
    // 0.5 s over 0.45 s would be about 1.11; a clip that doesn't loop is held at 1. The fifth
    // frame picked its state at 0.4 s, before the end, which is why the exit hasn't been taken
    // yet.
    EXPECT_FLOAT_EQ(b->anim->normalizedTime(), 1.0f);
  }
  frames(1);
  EXPECT_EQ(leaves.anim->currentState(), "Idle");
  // Here the kick rule comes first and names the current state, which ends the search without a
  // restart, so the exit rule is not reached.
  EXPECT_EQ(holds.anim->currentState(), "Kick");  // Phase 3 still asks for the kick: it holds its end
  frames(1);
  EXPECT_EQ(leaves.anim->currentState(), "Kick");  // and from Idle it asks for the kick again
  // The exit rule has Kick as its source and can't apply from Idle, so the kick is entered anew
  // and its time starts over.
  EXPECT_NEAR(leaves.anim->stateTime(), 0.1, 1e-6);
}

TEST_F(AnimScene, AnUnconditionalLastRuleFallsBackToTheDefault) {
  auto a = std::make_shared<pl::AnimatorAsset>("Fallback");
  a->addInteger("Phase");
  a->addBool("Base");
  a->addState("Idle", clip("idle", 1, true));
  a->addState("Tackle", clip("tackle", 1, false));
  a->addTransition(pl::AnimTransition::anyState("Tackle").when("Phase", 5).when(C::isTrue("Base")));
  // Without conditions this rule applies whenever it is reached, so it has to be added last;
  // placed first, it would hide the tackle rule.
  a->addTransition(pl::AnimTransition::anyState("Idle"));
  auto body = makeBody("Opponent", a);
  body.anim->setInteger("Phase", 5);
  body.anim->setBool("Base", true);
  // The second frame matters: it shows that the fallback doesn't pull the body out of a tackle
  // whose conditions still hold.
  frames(2);
  EXPECT_EQ(body.anim->currentState(), "Tackle");
  body.anim->setBool("Base", false);  // the pulse is over: nothing holds the tackle any more
  frames(1);
  EXPECT_EQ(body.anim->currentState(), "Idle");
}

TEST_F(AnimScene, ExplicitSelfTransitionRestartsTheState) {
  auto a = std::make_shared<pl::AnimatorAsset>("Loop");
  a->addState("Hop", clip("hop", 0.3f, false));
  // Naming the same state as source and target asks for a restart, unlike an any-state rule that
  // merely finds its target already current.
  a->addTransition(pl::AnimTransition::between("Hop", "Hop").afterExit(1));
  auto body = makeBody("Hopper", a);
  // The third pick sees 0.2 s of a 0.3 s clip and stays; the fourth sees 0.3 s, restarts, and the
  // same frame advances it to 0.1 s.
  frames(3);
  EXPECT_NEAR(body.anim->stateTime(), 0.3, 1e-6);
  frames(1);
  EXPECT_NEAR(body.anim->stateTime(), 0.1, 1e-6);
}

TEST(AnimAsset, BadAuthoringIsLoggedAndLeavesAWorkingMachine) {
  pl::log::setConsole(false);
  // This test has no fixture, so it empties the log itself; the checks for error ids below must
  // not find lines left by an earlier test.
  pl::log::clearLines();
  pl::AnimatorAsset a("Broken");
  // The add calls return the new index, or -1 when refused. Parameter names are shared by all
  // types, so a bool can't reuse the name of an integer.
  EXPECT_EQ(a.addInteger("Phase"), 0);
  EXPECT_EQ(a.addBool("Phase"), -1);
  EXPECT_EQ(a.addState("Idle", clip("idle", 1, true)), 0);
  EXPECT_EQ(a.addState("Idle", clip("other", 1, true)), -1);
  // A bad speed doesn't cost the state: it is still added as index 1, with speed 1 in place of -2.
  EXPECT_EQ(a.addState("Fast", clip("fast", 1, true), -2.0f), 1);
  EXPECT_FLOAT_EQ(a.states()[1].speed, 1.0f);
  EXPECT_FALSE(a.addTransition(pl::AnimTransition::anyState("Nowhere")));
  EXPECT_FALSE(a.addTransition(pl::AnimTransition::between("Nowhere", "Idle")));
  EXPECT_FALSE(a.addTransition(pl::AnimTransition::anyState("Fast").when("Missing", 1)));
  a.setDefaultState("Missing");
  // The unknown name is ignored and the first state added stays the default.
  EXPECT_EQ(a.defaultState(), 0);
  for (pl::Err id : {pl::Err::AnimParamTwice, pl::Err::AnimStateTwice, pl::Err::AnimStateBadSpeed,
                     pl::Err::TransitionUnknownTarget, pl::Err::TransitionUnknownSource,
                     pl::Err::TransitionUnknownParameter, pl::Err::AnimDefaultUnknown})
    EXPECT_TRUE(pl::log::has(id)) << pl::errInfo(id).name;
  // None of the dropped transitions ever applies.
  EXPECT_EQ(a.chooseNext(0, {1}, 0), -1);
}

// Runs three incomplete animators side by side: an asset with no states, a state with no clip, and
// no asset at all. The frames must run through, and the getters must give neutral answers.
TEST(AnimAsset, AnEmptyMachineAndAStateWithoutAClipAreHarmless) {
  pl::log::setConsole(false);
  pl::Engine engine;
  engine.addSystem<pl::AnimationSystem>();
  auto& empty = engine.createObject("Empty").addComponent<pl::Animator>(std::make_shared<pl::AnimatorAsset>("None"));
  auto still = std::make_shared<pl::AnimatorAsset>("Still");
  still->addState("Pose", nullptr);
  auto& posed = engine.createObject("Posed").addComponent<pl::Animator>(still);
  auto& none = engine.createObject("NoAsset").addComponent<pl::Animator>();
  for (int i = 0; i < 3; ++i) engine.frame(0.1f);
  EXPECT_EQ(empty.currentState(), "");
  EXPECT_EQ(empty.currentClip(), nullptr);
  EXPECT_EQ(posed.currentState(), "Pose");
  EXPECT_EQ(posed.currentClip(), nullptr);
  // With no clip there is no length to divide by, and the state reads as already played through.
  EXPECT_FLOAT_EQ(posed.normalizedTime(), 1.0f);
  EXPECT_EQ(none.currentStateId(), -1);
  EXPECT_EQ(none.getInteger("Phase"), 0);
}

}  // namespace
