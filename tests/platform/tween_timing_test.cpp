// Tween timing: eases, loops, delays, zero durations, callbacks, pausing and scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "tests/platform/tween_fixture.h"

namespace {

using pl::Ease;
using pl::LoopType;
using pl::Vec3;
using pl::test::kStep;
using pl::test::TweenScene;
namespace tween = pl::tween;

// --- eases ------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  // t is the fraction of the loop's time and expected the eased fraction. The latter can leave [0,
  // 1]: the back curves undershoot and overshoot.
  float t, expected;
};

TEST(TweenEase, KnownValuesOfEachCurve) {
  // The values follow from one another. An out curve is the in curve turned round: InBounce at 0.5
  // is 1 - 0.765625 = 0.234375. An in-out curve runs the in curve at double speed and half height:
  // InOutQuad at 0.25 is half of InQuad at 0.5, 0.25 / 2 = 0.125.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(pl::evaluateEase(c.ease, c.t), c.expected, 1e-5f) << pl::easeName(c.ease) << " at " << c.t;
}

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndInOutCurvesAreSymmetric) {
  // Walks the enum by number, which needs the eases to be numbered without gaps from 0 with
  // InOutBounce as the last. An ease added after it would not be visited until this bound is
  // moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    // The ends are compared exactly, since a tween's first and last values depend on them;
    // rounding error from a sine or a power would not be accepted here.
    EXPECT_EQ(pl::evaluateEase(e, 0.0f), 0.0f) << pl::easeName(e);
    EXPECT_EQ(pl::evaluateEase(e, 1.0f), 1.0f) << pl::easeName(e);
    EXPECT_EQ(pl::evaluateEase(e, -0.5f), 0.0f) << pl::easeName(e) << ": t is clamped";
    EXPECT_EQ(pl::evaluateEase(e, 1.5f), 1.0f) << pl::easeName(e) << ": t is clamped";
    // Continuity near the ends catches a curve that jumps into place.
    EXPECT_NEAR(pl::evaluateEase(e, 0.001f), 0.0f, 0.02f) << pl::easeName(e);
    EXPECT_NEAR(pl::evaluateEase(e, 0.999f), 1.0f, 0.02f) << pl::easeName(e);
  }
  // Symmetric about the middle means f(1 - t) = 1 - f(t): InOutQuad gives 0.125 at 0.25 and 0.875
  // at 0.75. The list is written by hand, so a new in-out curve has to be added to it.
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutBack,
                 Ease::InOutBounce})
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(pl::evaluateEase(e, 1.0f - t), 1.0f - pl::evaluateEase(e, t), 1e-5f) << pl::easeName(e);
}

// --- loops ------------------------------------------------------------------------------

struct LoopCase {
  const char* what;
  // Total number of passes, not of repeats. Zero plays once, and any negative number runs without
  // end.
  int loops;
  LoopType type;
  Ease ease;
  float at;  // seconds after the tween started
  float expected;
  bool running;  // still active at that time
};

// A float from 0 to 10 over 1 s, sampled after whole frames.
TEST_F(TweenScene, LoopsTableOfValuesOverTime) {
  // Loop number and time within the loop give each value. Yoyo with InQuad at 1.25 s is 0.25 s
  // into the way back, so the ease is taken at 0.75: 10 * 0.5625 = 5.625. Incremental with OutQuad
  // at 5.5 s has five full changes behind it and half a loop running: 50 + 7.5 = 57.5. At the
  // exact end of the last loop a finite tween keeps its final value and does not jump back.
  const LoopCase cases[] = {
      {"restart mid first loop", 3, LoopType::Restart, Ease::Linear, 0.5f, 5, true},
      {"restart jumps back", 3, LoopType::Restart, Ease::Linear, 1.25f, 2.5f, true},
      {"restart third loop", 3, LoopType::Restart, Ease::Linear, 2.75f, 7.5f, true},
      {"restart ends at the end value", 3, LoopType::Restart, Ease::Linear, 3.0f, 10, false},
      {"restart stays ended", 3, LoopType::Restart, Ease::Linear, 4.0f, 10, false},
      {"yoyo goes back", 2, LoopType::Yoyo, Ease::Linear, 1.25f, 7.5f, true},
      {"yoyo even count ends at start", 2, LoopType::Yoyo, Ease::Linear, 2.0f, 0, false},
      {"yoyo odd count ends at end", 3, LoopType::Yoyo, Ease::Linear, 3.0f, 10, false},
      {"yoyo reverse leg reverses the ease", 2, LoopType::Yoyo, Ease::InQuad, 1.25f, 5.625f, true},
      {"yoyo endless", -1, LoopType::Yoyo, Ease::Linear, 7.25f, 7.5f, true},
      {"incremental second loop", 3, LoopType::Incremental, Ease::Linear, 1.5f, 15, true},
      {"incremental ends at three changes", 3, LoopType::Incremental, Ease::Linear, 3.0f, 30, false},
      {"incremental endless", -1, LoopType::Incremental, Ease::OutQuad, 5.5f, 57.5f, true},
      {"zero loops play once", 0, LoopType::Restart, Ease::Linear, 1.0f, 10, false},
      {"any negative count is endless", -7, LoopType::Restart, Ease::Linear, 9.5f, 5, true},
      {"default ease is out-quad", 1, LoopType::Restart, Ease::OutQuad, 0.5f, 7.5f, true},
  };
  pl::GameObject& holder = object();
  for (const LoopCase& c : cases) {
    float v = -1;
    pl::TweenRef ref = tween::value(holder, 0.0f, 10.0f, 1.0f, [&v](float x) { v = x; });
    // OutQuad is deliberately not set, so the cases that name it check the default ease instead of
    // the setter.
    if (c.ease != Ease::OutQuad) ref.setEase(c.ease);
    ref.setLoops(c.loops, c.type);
    run(c.at);
    EXPECT_NEAR(v, c.expected, 1e-4f) << c.what;
    EXPECT_EQ(ref.isActive(), c.running) << c.what;
    // Ends the endless cases. The setter refers to v, which goes out of scope with this pass, so
    // no tween may live on into the next one. On a tween that has already finished, the call does
    // nothing.
    ref.kill();
  }
}

// The way back has to run the ease in reverse, not start it afresh. A bounce shows the difference
// clearly: its bounces lie near the end value, so on the way back they must come first.
TEST_F(TweenScene, YoyoReverseLegIsTheExactTimeReverseOfTheForwardLeg) {
  pl::GameObject& holder = object();
  std::vector<float> values;
  tween::value(holder, 2.0f, -3.0f, 1.0f, [&](float x) { values.push_back(x); })
      .setEase(Ease::OutBounce)
      .setLoops(2, LoopType::Yoyo);
  run(2.0f, 1.0f / 16);
  // Two loops of 16 frames. Index 15 is the turning point at 1 s and index 31 the end at 2 s,
  // which leaves 15 pairs: index 0 at 1/16 s matches index 30 at 31/16 s.
  ASSERT_EQ(values.size(), 32u);
  // Frame i of the forward leg (time (i+1)/16) mirrors frame 30 - i of the way back.
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(values[i], values[30 - i], 1e-5f) << "frame " << i;
  EXPECT_FLOAT_EQ(values[15], -3.0f);
  EXPECT_FLOAT_EQ(values.back(), 2.0f);
}

// --- start, delay, zero duration --------------------------------------------------------

TEST_F(TweenScene, DelayWaitsOnceAndTheStartValueIsReadWhenItEnds) {
  pl::GameObject& ball = object("Ball");
  pl::TweenRef ref = tween::moveX(ball, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f).setLoops(2);
  run(0.25f);
  EXPECT_EQ(ball.transform().position().x, 0.0f) << "nothing moves during the delay";
  ball.transform().setPosition({6, 0, 0});  // moved by someone else before the tween starts
  run(0.75f);                               // 0.5 s into the first loop
  EXPECT_NEAR(ball.transform().position().x, 8.0f, 1e-4f) << "starts from where the ball stood at 0.5 s";
  run(1.0f);  // 0.5 s into the second loop: no second delay
  // The second restart loop begins again from the stored start of 6 and not from the current
  // position, so half a second into it x is again 6 + 4 / 2 = 8.
  EXPECT_NEAR(ball.transform().position().x, 8.0f, 1e-4f);
  run(0.5f);
  EXPECT_FALSE(ref.isActive()) << "two loops and one delay: done after 2.5 s";
  EXPECT_NEAR(ball.transform().position().x, 10.0f, 1e-4f);
}

TEST_F(TweenScene, TimeLeftOverFromTheDelayGoesIntoTheFirstLoop) {
  pl::GameObject& holder = object();
  float v = -1;
  // A delay of 0.3 s ends within the second frame of 0.25 s. Of the 0.5 s passed, 0.2 s belong to
  // the loop, which gives 2. Dropping the remainder would give 0, and counting the whole frame
  // 2.5.
  tween::value(holder, 0.0f, 10.0f, 1.0f, [&](float x) { v = x; }).setEase(Ease::Linear).setDelay(0.3f);
  engine.frame(0.25f);
  EXPECT_EQ(v, -1.0f) << "no update during the delay";
  engine.frame(0.25f);
  EXPECT_NEAR(v, 2.0f, 1e-4f);
}

TEST_F(TweenScene, ZeroDurationAppliesTheEndOnTheFirstUpdateAndTheNextTweenStartsFromIt) {
  // The spring-board bob: set local y to 0 at once, then bob up from there.
  pl::GameObject& top = object("Top", {0, 5, 0});
  int completions = 0;
  pl::TweenRef snap = tween::moveLocalY(top, 0.0f, 0.0f).setOnComplete([&] { ++completions; });
  // Started while y is still 5. It must read its start after the snap has been applied in the same
  // frame: from 0 a quarter of the way to 1 is 0.25, whereas from 5 it would be 4.
  tween::moveLocalY(top, 1.0f, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  EXPECT_EQ(top.transform().localPosition().y, 5.0f) << "nothing happens before the first update";
  engine.frame(0.25f);
  EXPECT_FALSE(snap.isActive());
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(top.transform().localPosition().y, 0.25f, 1e-5f) << "the second tween read y after the snap";
  engine.frame(0.0f);  // even a frame without time completes a zero-duration tween
  // Counting loops of zero length would never reach an end, so a zero duration overrides the
  // endless loop count: the end value is applied once and the tween finishes.
  tween::moveLocalX(top, 3.0f, 0.0f).setLoops(-1);
  engine.frame(0.0f);
  EXPECT_EQ(top.transform().localPosition().x, 3.0f);
  // The one tween still active is the endless bob.
  EXPECT_EQ(tweens.activeCount(), 1u) << "an endless zero-duration tween ends too";
}

TEST_F(TweenScene, UpdateCallbackOnEveryAdvanceIncludingTheLastAndCompletionOnce) {
  pl::GameObject& holder = object();
  std::vector<float> updates;
  int completions = 0;
  float valueAtCompletion = -1;
  // Half a second is four frames, while the run below lasts sixteen. The twelve frames after the
  // end must bring neither another update nor a second completion.
  pl::TweenRef ref = tween::moveY(holder, 4.0f, 0.5f)
                         .setEase(Ease::Linear)
                         .setOnUpdate([&](float e) { updates.push_back(e); })
                         .setOnComplete([&] {
                           ++completions;
                           valueAtCompletion = holder.transform().position().y;
                         });
  run(2.0f);
  EXPECT_EQ(updates, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}))
      << "a transform tween reports the eased fraction of its loop";
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(valueAtCompletion, 4.0f) << "the end value is written before the completion runs";
  EXPECT_FALSE(ref.isActive());
  // Had the setters taken effect, the tween would be looping again or complete a second time
  // during the next second.
  ref.setOnComplete([&] { ++completions; }).setLoops(5);  // a finished tween ignores setters
  run(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenScene, FloatTweenUpdateCallbackGetsTheValue) {
  // The shot's step time: a value tween whose updates copy the value into a field.
  pl::GameObject& ball = object("Ball");
  float v = 0.04f, launchSpeed = 0.01f;
  // The getter is called when the tween starts and supplies 0.04; the setter receives every value
  // after that. Halfway to 0.02 gives 0.03.
  tween::value(ball, [&] { return v; }, [&](float x) { v = x; }, 0.02f, 0.5f)
      .setEase(Ease::Linear)
      .setId(1)
      .setOnUpdate([&](float x) { launchSpeed = x; });
  // Setting up the tween must not call the update callback, so the field still has its own value
  // until the first frame.
  EXPECT_EQ(launchSpeed, 0.01f);
  engine.frame(0.25f);
  EXPECT_NEAR(v, 0.03f, 1e-6f);
  // Compared exactly: the setter and the update callback get the very same float, unlike a
  // transform tween, whose callback gets the eased fraction.
  EXPECT_EQ(launchSpeed, v);
  EXPECT_EQ(tween::pauseId(1), 1);
  engine.frame(0.25f);
  EXPECT_NEAR(launchSpeed, 0.03f, 1e-6f) << "paused by id";
}

// --- pausing ----------------------------------------------------------------------------

TEST_F(TweenScene, PauseByTargetFreezesOnlyThatTargetAndNeverCompletes) {
  pl::GameObject& a = object("A");
  pl::GameObject& b = object("B");
  int completions = 0;
  pl::TweenRef ra = tween::moveX(a, 1.0f, 0.5f).setEase(Ease::Linear).setOnComplete([&] { ++completions; });
  tween::scale(a, pl::Vec3(3), 0.5f);
  pl::TweenRef rb = tween::moveX(b, 1.0f, 0.5f).setEase(Ease::Linear);
  engine.frame(0.25f);
  // The result counts the tweens that this call actually paused, which is why repeating it gives
  // 0. Paused tweens do not count for isTweening either, though they stay active.
  EXPECT_EQ(tween::pause(a), 2) << "the move and the scale";
  EXPECT_EQ(tween::pause(a), 0) << "already paused";
  EXPECT_FALSE(tween::isTweening(a));
  EXPECT_TRUE(tween::isTweening(b));
  run(2.0f);
  EXPECT_NEAR(a.transform().position().x, 0.5f, 1e-5f) << "frozen where it stood";
  EXPECT_TRUE(ra.isActive()) << "a paused tween never completes";
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(rb.isActive());
  EXPECT_EQ(b.transform().position().x, 1.0f);

  // Resuming through the transform finds both tweens that were paused through the object. They had
  // half of their 0.5 s left, so the next frame of 0.25 s completes them.
  EXPECT_EQ(tween::resume(a.transform()), 2) << "a transform stands for its object";
  engine.frame(0.25f);
  EXPECT_EQ(a.transform().position().x, 1.0f) << "continues from where it was paused";
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenScene, PauseBeforeANewTweenLeavesTheNewOneRunning) {
  // The near-miss text: pause its tweens, then pulse its scale without end.
  pl::GameObject& text = object("NearMiss");
  tween::scale(text, pl::Vec3(2), 1.0f);
  engine.frame(0.25f);
  // Acts on the tweens that exist at this moment and leaves no mark on the object, so the pulse
  // started next is free to run.
  tween::pause(text);
  tween::scale(text, pl::Vec3(1.1f), 0.25f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  // The first tween has run a quarter of its second with out-quad, so the scale stands at 1 +
  // 0.4375. The pulse starts from there, and 0.125 s is half of its loop: halfway between 1.4375
  // and 1.1.
  float before = text.transform().localScale().x;
  engine.frame(0.125f);
  EXPECT_NEAR(text.transform().localScale().x, before + (1.1f - before) * 0.5f, 1e-5f);
  // The paused tween still occupies its place and counts as active, but not as playing.
  EXPECT_EQ(tweens.activeCount(), 2u);
  EXPECT_EQ(tweens.playingCount(), 1u);
}

// Three tweens touch the same object: two were started on it with different ids and one on its
// behaviour. Each call below must reach its own match and leave the others running.
TEST_F(TweenScene, PauseByIdAndByComponentMatchOnlyTheirTweens) {
  struct Holder : pl::Behaviour {};
  pl::GameObject& ball = object("Ball");
  Holder& behaviour = ball.addComponent<Holder>();
  float v1 = 0, v2 = 0, own = 0;
  tween::value(ball, 0.0f, 1.0f, 1.0f, [&](float x) { v1 = x; }).setEase(Ease::Linear).setId(1);
  tween::value(ball, 0.0f, 1.0f, 1.0f, [&](float x) { v2 = x; }).setEase(Ease::Linear).setId(2);
  tween::value(behaviour, 0.0f, 1.0f, 1.0f, [&](float x) { own = x; }).setEase(Ease::Linear);
  engine.frame(0.25f);
  EXPECT_EQ(tween::pauseId(1), 1);
  EXPECT_EQ(tween::pauseId(0), 0) << "a tween without an id has no id 0";
  EXPECT_EQ(tween::pause(behaviour), 1) << "only the tween started on the behaviour";
  engine.frame(0.25f);
  // The first tween and the behaviour's stopped after one frame of 0.25 s; the second had two
  // frames.
  EXPECT_EQ(v1, 0.25f);
  EXPECT_EQ(v2, 0.5f);
  EXPECT_EQ(own, 0.25f);
  EXPECT_EQ(tween::resumeId(1), 1);
  EXPECT_EQ(tween::killId(2), 1);
  engine.frame(0.25f);
  EXPECT_EQ(v1, 0.5f);
  EXPECT_EQ(v2, 0.5f) << "killed";
  // Of the three, the second has been killed and the behaviour's belongs to another target, so the
  // resumed first tween is the only match.
  EXPECT_EQ(tween::pause(ball), 1) << "the object matches the float tween started on it, not its behaviour's";
}

// Which tweens a pause by target reaches: each tween is matched by its own target only.
TEST_F(TweenScene, APauseByTargetReachesOnlyTheTweensOfThatTarget) {
  struct Launcher : pl::Behaviour {};
  struct Kind {
    const char* name;
    // Every starter receives all three possible targets and uses the one its kind needs, if any.
    // This gives the kinds one common signature, so the cases can start them all in the same loop.
    std::function<pl::TweenRef(pl::GameObject& ball, Launcher& behaviour, pl::Image& image)> start;
  };
  const Vec3 way[] = {{1, 0, 0}, {2, 0, 0}};
  const std::vector<Kind> kinds = {
      {"move", [](auto& b, auto&, auto&) { return tween::move(b, Vec3(1), 1.0f); }},
      {"local y", [](auto& b, auto&, auto&) { return tween::moveLocalY(b, 1.0f, 1.0f); }},
      {"rotate", [](auto& b, auto&, auto&) { return tween::rotate(b, Vec3(0, 90, 0), 1.0f); }},
      {"scale", [](auto& b, auto&, auto&) { return tween::scale(b, Vec3(2), 1.0f); }},
      {"look-at", [](auto& b, auto&, auto&) { return tween::lookAt(b, Vec3(5, 0, 0), 1.0f); }},
      {"path", [&](auto& b, auto&, auto&) { return tween::path(b, way, 1.0f); }},
      {"value on the object", [](auto& b, auto&, auto&) { return tween::value(b, 0.0f, 1.0f, 1.0f, [](float) {}); }},
      {"value on a behaviour", [](auto&, auto& l, auto&) { return tween::value(l, 0.0f, 1.0f, 1.0f, [](float) {}); }},
      {"fill", [](auto&, auto&, auto& i) { return tween::fill(i, 1.0f, 1.0f); }},
      {"free value", [](auto&, auto&, auto&) { return tween::value(0.04f, 0.02f, 1.0f, [](float) {}); }},
  };
  enum Target { Object, TransformOf, Behaviour, ImageOf };
  struct Case {
    const char* target;
    Target by;
    // Names from the table of kinds, spelled exactly as there, since they are matched by text.
    std::vector<const char*> reached;
  };
  // Transform tweens answer both to the transform and to the object. A value tween started on the
  // object answers to the object alone, and component tweens answer just to their component. The
  // free value is in none of the lists because it has no target.
  const std::vector<Case> cases = {
      {"the transform", TransformOf, {"move", "local y", "rotate", "scale", "look-at", "path"}},
      {"the object", Object, {"move", "local y", "rotate", "scale", "look-at", "path", "value on the object"}},
      {"the behaviour", Behaviour, {"value on a behaviour"}},
      {"the image", ImageOf, {"fill"}},
  };
  for (const Case& c : cases) {
    pl::GameObject& ball = object("Ball");
    Launcher& launcher = ball.addComponent<Launcher>();
    pl::Image& image = ball.addComponent<pl::Image>();
    std::vector<pl::TweenRef> refs;
    // All kinds get the same id, so that a single call at the end of the pass can remove the
    // paused and the running ones together.
    for (const Kind& k : kinds) refs.push_back(k.start(ball, launcher, image).setId(7));
    engine.frame(kStep);
    int paused = 0;
    switch (c.by) {
      case Object: paused = tween::pause(ball); break;
      case TransformOf: paused = tween::pause(ball.transform()); break;
      case Behaviour: paused = tween::pause(launcher); break;
      case ImageOf: paused = tween::pause(image); break;
    }
    EXPECT_EQ(paused, static_cast<int>(c.reached.size())) << "pausing " << c.target;
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Compares the text through std::string, because comparing two const char pointers would
      // compare addresses.
      bool expected = std::find_if(c.reached.begin(), c.reached.end(), [&](const char* n) {
                        return std::string(n) == kinds[i].name;
                      }) != c.reached.end();
      EXPECT_EQ(!refs[i].isPlaying(), expected) << "pausing " << c.target << ", the " << kinds[i].name << " tween";
    }
    // Pausing the object stops all its tweens. After pausing the transform, the value tween on the
    // object is still running, and pausing the behaviour or the image leaves the object's own
    // tweens untouched.
    EXPECT_EQ(tween::isTweening(ball), c.by != Object) << "pausing " << c.target << ": what the object still runs";
    EXPECT_EQ(tween::killId(7), static_cast<int>(kinds.size())) << "an id reaches every kind, free ones too";
    // Each pass gets its own ball, and the frame lets the destruction finish before the next one
    // is created.
    engine.destroy(ball);
    engine.frame(kStep);
  }
}

TEST_F(TweenScene, AFreeValueTweenRunsUntilItEndsAndOnlyItsIdReachesIt) {
  // The shot's step time: 0.04 down to 0.02 while the ball's transform tweens are paused at
  // every flight step.
  pl::GameObject& ball = object("Ball");
  float stepTime = 0.04f;
  int completions = 0;
  // Started without any target, so pausing the ball cannot stop it and its id is the handle for
  // pausing it from outside. After two frames, 0.25 of 0.5 s, it is halfway from 0.04 to 0.02.
  tween::value(0.04f, 0.02f, 0.5f, [&](float v) { stepTime = v; })
      .setEase(Ease::Linear)
      .setId(1)
      .setOnComplete([&] { ++completions; });
  for (int i = 0; i < 2; ++i) {
    tween::pause(ball);
    // The duration is read afresh each time: 0.04 s, then 0.035 s after one frame of the value
    // tween. Both are shorter than the frame of 0.125 s, so each move is done within its own
    // frame.
    tween::move(ball, Vec3(0, 0, i + 1), stepTime).setEase(Ease::Linear);
    engine.frame(0.125f);
  }
  EXPECT_NEAR(stepTime, 0.03f, 1e-6f) << "still running after two pauses of the ball";
  EXPECT_EQ(tween::pauseId(1), 1);
  run(1.0f);
  EXPECT_NEAR(stepTime, 0.03f, 1e-6f);
  EXPECT_EQ(tween::resumeId(1), 1);
  // The second spent paused does not count; the remaining 0.25 s lead exactly to the end value and
  // to one completion.
  run(0.25f);
  EXPECT_EQ(stepTime, 0.02f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenScene, CallbacksMayPauseOrKillTheirOwnTween) {
  pl::GameObject& holder = object();
  int completions = 0;
  pl::TweenRef self;
  // The callback refers to the variable self, not to a copy, and first runs in the frame below,
  // when the ref has been assigned. The frame covers the whole duration, so the pause falls
  // between the last update and the completion and must hold the completion back.
  self = tween::moveX(holder, 1.0f, 0.25f).setOnUpdate([&] { self.pause(); }).setOnComplete([&] { ++completions; });
  engine.frame(0.25f);
  EXPECT_TRUE(self.isActive()) << "paused on its completing update: it does not complete";
  EXPECT_EQ(completions, 0);
  pl::TweenRef other = tween::moveY(holder, 1.0f, 1.0f).setOnUpdate([&] { other.kill(); });
  engine.frame(0.25f);
  EXPECT_FALSE(other.isActive());
  engine.frame(0.25f);
  // The one left is the first tween, still paused. The killed one is gone, although the kill came
  // from within its own update.
  EXPECT_EQ(tweens.activeCount(), 1u);
}

// --- time and frame order ---------------------------------------------------------------

TEST_F(TweenScene, TweensUseScaledTime) {
  pl::GameObject& holder = object();
  int updates = 0;
  tween::moveX(holder, 1.0f, 1.0f).setEase(Ease::Linear).setOnUpdate([&] { ++updates; });
  engine.time().timeScale = 0.5f;
  engine.frame(0.25f);
  EXPECT_NEAR(holder.transform().position().x, 0.125f, 1e-6f);
  engine.time().timeScale = 0.0f;
  engine.frame(0.25f);
  engine.frame(0.25f);
  EXPECT_EQ(updates, 1) << "no update while time stands still";
  EXPECT_NEAR(holder.transform().position().x, 0.125f, 1e-6f);
}

// Starts a move in its first per-frame update.
class Mover : public pl::Behaviour {
 public:
  void update() override {
    // The flag keeps later frames from starting further moves, which would each begin from the
    // current position and fight over x.
    if (!moved_) pl::tween::moveX(gameObject(), 1.0f, 1.0f).setEase(pl::Ease::Linear);
    moved_ = true;
  }
  bool moved_ = false;
};

TEST_F(TweenScene, ATweenStartedInAnUpdateAdvancesInThatFrameAndOneStartedByACallbackInTheNext) {
  pl::GameObject& g = object();
  g.addComponent<Mover>();
  engine.frame(0.25f);
  EXPECT_NEAR(g.transform().position().x, 0.25f, 1e-6f) << "tweens advance after the per-frame updates";

  pl::GameObject& h = object("Hurdle");
  // The first move takes exactly one frame, so its completion starts the second while tweens are
  // being advanced. The new one must not use that frame's time as well, or y would already have
  // left 0.05.
  tween::moveLocalY(h, 0.05f, 0.25f).setEase(Ease::Linear).setOnComplete([&] {
    tween::moveLocalY(h, -10.0f, 5.0f).setEase(Ease::Linear);
  });
  engine.frame(0.25f);
  EXPECT_NEAR(h.transform().localPosition().y, 0.05f, 1e-6f) << "the chained tween waits for the next frame";
  engine.frame(0.25f);
  // The chained move starts from 0.05, so its whole change is -10.05, and 0.25 of 5 s covers a
  // twentieth of it: y is then about -0.4525.
  EXPECT_NEAR(h.transform().localPosition().y, 0.05f - 10.05f * 0.25f / 5.0f, 1e-5f);
}

}  // namespace
