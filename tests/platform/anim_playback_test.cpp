// Clip playback: events on the body's behaviours, playback speed, root motion, clip time.
#include <algorithm>

#include "tests/platform/anim_fixture.h"

namespace {

using animtest::AnimScene;
using animtest::clip;

// Plays small clips through the fixture's engine and checks what the updates yield: events raised
// in time order, clip time scaled by the speeds, and root motion applied to the body. Where the
// character asset holds more than is needed, a test builds a one-state asset with single and
// attaches it to a body. It then runs a number of 0.1 s frames and compares the result with values
// worked out by hand.
long count(const std::vector<std::string>& v, const std::string& what) {
  return std::count(v.begin(), v.end(), what);
}

// One state playing the given clip.
std::shared_ptr<pl::AnimatorAsset> single(std::shared_ptr<pl::AnimClip> c, float stateSpeed = 1) {
  auto a = std::make_shared<pl::AnimatorAsset>("Single");
  a->addState("Play", std::move(c), stateSpeed);
  return a;
}

TEST_F(AnimScene, AOneShotEventFiresOnceOnTheFrameItsTimeIsReached) {
  auto body = makeBody();
  body.anim->setInteger("Phase", 1);  // the pass, with KickIt at 0.5 s
  for (int f = 1; f <= 20; ++f) {
    frames(1);
    // Frame 5 reaches 0.5 s and raises KickIt; the remaining frames run past the clip's 1 s end
    // and must add nothing.
    EXPECT_EQ(body.rec->heard.size(), f >= 5 ? 1u : 0u) << "after frame " << f;
  }
  EXPECT_EQ(body.rec->heard, std::vector<std::string>{"KickIt"});
}

TEST_F(AnimScene, EnteringTheStateAgainRaisesItsEventsAgain) {
  auto body = makeBody();
  // Phase 0 leaves Pass for Idle, so the second 1 is a fresh entry; each visit lasts 1 s, long
  // enough to reach 0.5 s.
  for (int phase : {1, 0, 1}) {
    body.anim->setInteger("Phase", phase);
    frames(10);
  }
  EXPECT_EQ(count(body.rec->heard, "KickIt"), 2);
}

struct LoopCase {
  float speed;
  int frames;
  long starts, steps;
};

void PrintTo(const LoopCase& p, std::ostream* os) { *os << "speed " << p.speed << ", " << p.frames << " frames"; }

class AnimLoopEvents : public AnimScene, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AnimLoopEvents, ALoopingClipRaisesItsEventsOncePerLoop) {
  const LoopCase& p = GetParam();
  auto c = clip("loop", 1.0f, true);
  // Added latest first, so the events must be raised by clip time and not in the order they were
  // added.
  c->addEvent(0.25f, "Step").addEvent(0.0f, "Start");
  auto body = makeBody("Looper", single(c));
  body.anim->setSpeed(p.speed);
  frames(p.frames);
  EXPECT_EQ(count(body.rec->heard, "Start"), p.starts);
  EXPECT_EQ(count(body.rec->heard, "Step"), p.steps);
  // However far one update jumps, the events come in clip order, loop after loop.
  for (size_t i = 0; i < body.rec->heard.size(); ++i)
    EXPECT_EQ(body.rec->heard[i], i % 2 == 0 ? "Start" : "Step") << i;
}

// At speed 25 each frame covers 2.5 clip seconds. Two frames reach 5.0, so Start is due at 0, 1,
// 2, 3, 4 and 5, six times, and Step at 0.25 up to 4.25, five times.
INSTANTIATE_TEST_SUITE_P(Table, AnimLoopEvents,
                         ::testing::Values(LoopCase{1, 35, 4, 4},   // 3.5 s: loops 0..3 each raise both
                                           LoopCase{1, 10, 2, 1},   // 1.0 s: the second loop's start is due
                                           LoopCase{25, 2, 6, 5},   // 2.5 loops per update
                                           LoopCase{0, 10, 1, 0}));  // frozen: only the start on entry

TEST_F(AnimScene, EventsAtBothEndsOfAOneShotFireOnce) {
  auto c = clip("hit", 0.6f, false);
  c->addEvent(0.6f, "End").addEvent(0.0f, "Begin").addEvent(0.3f, "Middle");
  auto body = makeBody("Hit", single(c));
  frames(30);
  EXPECT_EQ(body.rec->heard, (std::vector<std::string>{"Begin", "Middle", "End"}));
}

TEST_F(AnimScene, EventsReachEveryBehaviourOfTheBodyOnly) {
  auto body = makeBody();
  auto& second = body.go->addComponent<animtest::EventRecorder>();
  second.setEnabled(false);  // a disabled behaviour still hears clip events
  // The child object lies below the body, and events do not travel down to it.
  auto& child = engine.createObject("Hand", &body.go->transform()).addComponent<animtest::EventRecorder>();
  body.anim->setInteger("Phase", 1);
  frames(6);
  EXPECT_EQ(body.rec->heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_TRUE(child.heard.empty());
  EXPECT_FALSE(pl::log::has(pl::Err::AnimEventNoReceiver));
}

TEST_F(AnimScene, AnEventNobodyHandlesIsReportedOnce) {
  auto c = clip("loop", 0.2f, true);
  // Twenty frames cover 2 s, ten loops of 0.2 s, so the event is raised ten times.
  c->addEvent(0.1f, "Nobody");
  auto body = makeBody("Lonely", single(c));
  body.rec->handles = false;
  frames(20);
  EXPECT_EQ(count(body.rec->heard, "Nobody"), 10);
  long reports = std::count_if(pl::log::lines().begin(), pl::log::lines().end(), [](const pl::log::Line& l) {
    return l.id == pl::Err::AnimEventNoReceiver && l.text.find("'Nobody'") != std::string::npos;
  });
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(pl::log::contains("'Lonely'"));
}

struct SpeedCase {
  float animatorSpeed, stateSpeed, timeScale;
  int frames;
  // The expected clip time after all frames: 0.1 s times the frames times the three factors, so 2
  // * 1.5 * 1 over two frames gives 0.6.
  double stateTime;
};

void PrintTo(const SpeedCase& p, std::ostream* os) {
  *os << "animator " << p.animatorSpeed << ", state " << p.stateSpeed << ", time scale " << p.timeScale;
}

class AnimSpeed : public AnimScene, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimSpeed, ClipTimeIsScaledTimeTimesBothSpeeds) {
  const SpeedCase& p = GetParam();
  // A 100 s clip is far longer than the 3 s of the fastest case, so its end never cuts the result
  // short.
  auto body = makeBody("Runner", single(clip("long", 100, false), p.stateSpeed));
  body.anim->setSpeed(p.animatorSpeed);
  engine.time().timeScale = p.timeScale;
  frames(p.frames);
  EXPECT_NEAR(body.anim->stateTime(), p.stateTime, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimSpeed,
                         ::testing::Values(SpeedCase{1, 1, 1, 5, 0.5}, SpeedCase{2, 1, 1, 5, 1.0},
                                           SpeedCase{1, 0.5f, 1, 5, 0.25}, SpeedCase{2, 1.5f, 1, 2, 0.6},
                                           SpeedCase{10, 1, 1, 3, 3.0},  // the goalkeeper's fall speed
                                           SpeedCase{0, 1, 1, 5, 0},     // frozen
                                           SpeedCase{1, 1, 0.5f, 5, 0.25},  // animation runs on scaled time
                                           SpeedCase{1, 1, 0, 5, 0}));

TEST_F(AnimScene, ANegativeOrInvalidSpeedIsRefusedWithAWarning) {
  auto body = makeBody();
  // Set first so that the two refusals can be told apart: NaN leaves this 2 in place, while -1
  // becomes 0.
  body.anim->setSpeed(2);
  body.anim->setSpeed(std::nanf(""));
  EXPECT_FLOAT_EQ(body.anim->speed(), 2);
  body.anim->setSpeed(-1);
  EXPECT_FLOAT_EQ(body.anim->speed(), 0);
  EXPECT_TRUE(pl::log::has(pl::Err::AnimSpeedNotANumber));
  EXPECT_TRUE(pl::log::has(pl::Err::AnimSpeedNegative)) << "each kind of bad speed is reported once";
}

TEST_F(AnimScene, ClipPositionForTheRendererWrapsALoopAndHoldsAOneShot) {
  auto body = makeBody();
  body.anim->setInteger("Phase", 4);  // run: a 0.5 s loop
  // Running for 0.6 s in a 0.5 s loop leaves 0.1 s into the second pass, and 0.1 / 0.5 is 0.2 of
  // the clip.
  frames(6);
  EXPECT_NEAR(body.anim->clipTime(), 0.1f, 1e-5);
  EXPECT_NEAR(body.anim->normalizedTime(), 0.2f, 1e-5);
  EXPECT_FALSE(body.anim->finished());
  body.anim->setInteger("Phase", 1);  // pass: a 1 s one-shot
  // After 1.5 s the 1 s clip stays at its end and, unlike the loop, reports itself finished.
  frames(15);
  EXPECT_FLOAT_EQ(body.anim->clipTime(), 1.0f);
  EXPECT_FLOAT_EQ(body.anim->normalizedTime(), 1.0f);
  EXPECT_TRUE(body.anim->finished());
}

struct RootCase {
  const char* what;
  bool loop;
  float length, speed, yaw;
  bool apply;
  pl::Vec3 moved;
};

void PrintTo(const RootCase& p, std::ostream* os) { *os << p.what; }

class AnimRootMotion : public AnimScene, public ::testing::WithParamInterface<RootCase> {};

TEST_P(AnimRootMotion, RootMotionMovesTheBodyAlongItsOwnFacing) {
  const RootCase& p = GetParam();
  auto c = clip("walk", p.length, p.loop);
  c->setRootMotion({0, 0, 2});  // 2 units per clip second, forwards
  auto body = makeBody("Walker", single(c));
  // A start away from the origin shows that motion is added to the position and does not replace
  // it.
  body.go->transform().setPosition({1, 0, 1});
  body.go->transform().setEulerAngles({0, p.yaw, 0});
  body.anim->setSpeed(p.speed);
  body.anim->setApplyRootMotion(p.apply);
  frames(10);  // one second of game time
  pl::Vec3 d = body.go->transform().position() - pl::Vec3(1, 0, 1);
  EXPECT_NEAR(d.x, p.moved.x, 1e-4) << p.what;
  EXPECT_NEAR(d.y, p.moved.y, 1e-4) << p.what;
  EXPECT_NEAR(d.z, p.moved.z, 1e-4) << p.what;
}

// Distance is clip seconds times 2: double speed gives 2 * 2 = 4, and the 0.3 s one-shot stops at
// 0.6. Yaw 90 turns the forward axis from +z to +x.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimRootMotion,
    ::testing::Values(RootCase{"loop, facing +z", true, 0.5f, 1, 0, true, {0, 0, 2}},
                      RootCase{"turned to +x", true, 0.5f, 1, 90, true, {2, 0, 0}},
                      RootCase{"turned around", true, 0.5f, 1, 180, true, {0, 0, -2}},
                      RootCase{"double speed", true, 0.5f, 2, 0, true, {0, 0, 4}},
                      RootCase{"switched off", true, 0.5f, 1, 0, false, {0, 0, 0}},
                      RootCase{"a one-shot stops moving at its end", false, 0.3f, 1, 0, true, {0, 0, 0.6f}}));

TEST_F(AnimScene, RootTurnRotatesAndCurvesTheWalk) {
  auto c = clip("turn", 1.0f, true);
  // The second argument turns the body 90 degrees per clip second, so five frames, 0.5 s, give 45.
  c->setRootMotion({0, 0, 0}, 90);
  auto body = makeBody("Turner", single(c));
  body.anim->setApplyRootMotion(true);
  frames(5);
  EXPECT_NEAR(body.go->transform().eulerAngles().y, 45, 1e-3);
  // Under a turned parent the motion follows the body's world facing.
  auto walk = clip("walk", 1.0f, true);
  walk->setRootMotion({0, 0, 1});
  auto& parent = engine.createObject("Root");
  // A parent yaw of -90 makes the child face -x, so one second at 1 unit per second ends at x =
  // -1; using only the child's local facing would move it along z.
  parent.transform().setEulerAngles({0, -90, 0});
  pl::GameObject& go = engine.createObject("Child", &parent.transform());
  auto& anim = go.addComponent<pl::Animator>(single(walk));
  anim.setApplyRootMotion(true);
  frames(10);
  EXPECT_NEAR(go.transform().position().x, -1, 1e-4);
  EXPECT_NEAR(go.transform().position().z, 0, 1e-4);
}

}  // namespace
