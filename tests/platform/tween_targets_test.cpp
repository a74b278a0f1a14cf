// What tweens drive: transforms (position, one axis, rotation, scale, look-at), paths, image
// fills and floats; and what happens when their targets go away.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tween/catmull_rom.h"
#include "platform/ui/image.h"
#include "tests/platform/tween_fixture.h"

namespace {

using pl::Ease;
using pl::LoopType;
using pl::RotateMode;
using pl::Vec3;
using pl::test::kStep;
using pl::test::turnBetween;
using pl::test::TweenScene;
namespace tween = pl::tween;

// --- rotation ---------------------------------------------------------------------------

struct RotationCase {
  const char* what;
  RotateMode mode;
  Vec3 start, to;
  // The moment of the first check. Each value is a multiple of 1/8, so the run up to it and the
  // run of the remaining 1 - at seconds both consist of whole frames.
  float at;  // fraction of the 1 s tween
  Vec3 expected;
};

// Each case turns a fresh object for one second with a linear ease and checks it twice: part of
// the way, where the route taken shows, and at the end, where both modes must arrive at the same
// angles.
TEST_F(TweenScene, RotationInterpolatesReadBackEulerAnglesTable) {
  // Fast brings each axis's change into [-180, 180] before interpolating: from 10 to 350 the
  // change of 340 becomes -20, so halfway is 0. Beyond360 keeps the raw difference from the
  // read-back start: -30 reads back as 330, the change to 30 is -300, and halfway is 330 - 150 =
  // 180.
  const RotationCase cases[] = {
      {"fast crosses zero", RotateMode::Fast, {0, -30, 0}, {0, 30, 0}, 0.5f, {0, 0, 0}},
      {"beyond-360 goes the long way", RotateMode::Beyond360, {0, -30, 0}, {0, 30, 0}, 0.5f, {0, 180, 0}},
      {"fast backwards over zero", RotateMode::Fast, {0, 10, 0}, {0, 350, 0}, 0.5f, {0, 0, 0}},
      {"fast negative end", RotateMode::Fast, {0, 0, 0}, {0, -90, 0}, 0.5f, {0, -45, 0}},
      {"beyond-360 whole turns", RotateMode::Beyond360, {0, 0, 0}, {0, 720, 0}, 0.25f, {0, 180, 0}},
      {"fast wraps each axis alone", RotateMode::Fast, {10, 20, 0}, {350, 200, 30}, 0.5f, {0, 110, 15}},
      // A change of exactly half a turn is already in [-180, 180]: it keeps its sign.
      {"fast half turn down", RotateMode::Fast, {0, 270, 0}, {0, 90, 0}, 0.25f, {0, 225, 0}},
      {"fast half turn up", RotateMode::Fast, {0, 90, 0}, {0, 270, 0}, 0.25f, {0, 135, 0}},
  };
  for (const RotationCase& c : cases) {
    pl::GameObject& g = object(c.what);
    g.transform().setRotation(pl::eulerToQuat(c.start));  // read back in [0, 360)
    tween::rotate(g, c.to, 1.0f, c.mode).setEase(Ease::Linear);
    run(c.at);
    EXPECT_LT(turnBetween(g.transform().eulerAngles(), c.expected), 0.05f)
        << c.what << ": got " << g.transform().eulerAngles().x << ", " << g.transform().eulerAngles().y << ", "
        << g.transform().eulerAngles().z;
    run(1.0f - c.at);
    EXPECT_LT(turnBetween(g.transform().eulerAngles(), c.to), 0.05f) << c.what << " ends at the end angles";
  }
}

// Both children get the same end angles, one in local and one in world space, under a parent yawed
// by 90. All turns are about y, so the angles simply add: local 30 is world 30 + 90 = 120, and
// world 30 is local 30 - 90 = -60. Checking both spaces on each child shows that neither call
// mixes them up.
TEST_F(TweenScene, LocalAndWorldRotationUnderATurnedParent) {
  pl::GameObject& parent = object("Parent");
  parent.transform().setEulerAngles({0, 90, 0});
  pl::GameObject& a = engine.createObject("A", &parent.transform());
  pl::GameObject& b = engine.createObject("B", &parent.transform());
  tween::rotateLocal(a, {0, 30, 0}, 0.5f);
  tween::rotate(b, {0, 30, 0}, 0.5f);
  run(0.5f);
  EXPECT_LT(turnBetween(a.transform().localEulerAngles(), {0, 30, 0}), 0.05f);
  EXPECT_LT(turnBetween(a.transform().eulerAngles(), {0, 120, 0}), 0.05f);
  EXPECT_LT(turnBetween(b.transform().eulerAngles(), {0, 30, 0}), 0.05f);
  EXPECT_LT(turnBetween(b.transform().localEulerAngles(), {0, -60, 0}), 0.05f);
}

// An endless incremental loop has to add its whole change of 180 on every pass. If a pass began
// again from the first start angles, the sample at 5/16 s would show 45 instead of 225.
TEST_F(TweenScene, IncrementalFastRotationSpinsOnByTheWholeChangeEachLoop) {
  // The ball's spin: half a turn about x per quarter second, without end.
  pl::GameObject& ball = object("Ball");
  tween::rotate(ball, {180, 0, 0}, 0.25f, RotateMode::Fast)
      .setEase(Ease::Linear)
      .setLoops(-1, LoopType::Incremental);
  // With frames of 1/16 s a loop takes four frames and each frame turns the ball by 45 degrees.
  // The last sample, 21 frames in, is five loops and one frame: 5 * 180 + 45 = 945. The comparison
  // is between rotations, so 945 and 225 count as the same.
  const struct {
    float at;
    float xTurn;
  } samples[] = {{1.0f / 16, 45}, {5.0f / 16, 225}, {0.5f, 360}, {9.0f / 16, 405}, {21.0f / 16, 945}};
  float now = 0;
  for (auto s : samples) {
    // Runs just the time since the previous sample, so the samples must be in ascending order and
    // lie on multiples of the 1/16 s step.
    run(s.at - now, 1.0f / 16);
    now = s.at;
    EXPECT_LT(turnBetween(ball.transform().eulerAngles(), {s.xTurn, 0, 0}), 0.05f) << "at " << s.at;
  }
}

// --- position and scale -----------------------------------------------------------------

TEST_F(TweenScene, SingleAxisMovesWriteOnlyTheirAxis) {
  pl::GameObject& top = object("Top");
  tween::moveLocalY(top, 2.0f, 1.0f).setEase(Ease::Linear);
  engine.frame(0.25f);
  // Another writer changes x and z in mid-tween and puts y back as it was read. A tween that wrote
  // the whole vector would overwrite 3 and -1 on the next frame; here y goes on to 1, half of 2,
  // and the other two values survive.
  top.transform().setLocalPosition({3, top.transform().localPosition().y, -1});
  engine.frame(0.25f);
  EXPECT_EQ(top.transform().localPosition(), Vec3(3, 1, -1));

  // A world-axis move under an offset parent.
  pl::GameObject& parent = object("Parent", {0, 0, 5});
  pl::GameObject& child = engine.createObject("Opponent", &parent.transform());
  child.transform().setLocalPosition({1, 0, 0});
  // The child starts at world z 5 because of its parent, so reaching world z 0 takes a local z of
  // -5. World x must stay at 1.
  tween::moveZ(child, 0.0f, 0.5f);
  run(0.5f);
  EXPECT_NEAR(child.transform().position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(child.transform().localPosition().z, -5.0f, 1e-5f);
  EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
}

// Three tweens share one hierarchy with different spaces, durations and eases. The local move and
// the scale are compared exactly because the end value itself must be written; the world move gets
// a tolerance because its result is converted through the parent's position and scale.
TEST_F(TweenScene, WorldAndLocalMovesAndScaleEndExactly) {
  pl::GameObject& parent = object("Foot", {1, 2, 3});
  parent.transform().setLocalScale(Vec3(2));
  pl::GameObject& ball = engine.createObject("Ball", &parent.transform());
  pl::GameObject& other = engine.createObject("Other", &parent.transform());
  tween::moveLocal(ball, {0, -0.029f, 0.058f}, 0.25f).setEase(Ease::InOutQuad);
  // Under the parent at (1, 2, 3) with scale 2, this world point corresponds to the local position
  // (-0.5, -0.98675, 0.5). The move ends at 0.5 s, before the parent's scale begins to change.
  tween::move(other, {0, 0.0265f, 4}, 0.5f);
  tween::scale(parent, Vec3(0), 1.0f).setEase(Ease::OutBounce).setDelay(0.5f);
  run(0.5f);
  EXPECT_EQ(ball.transform().localPosition(), Vec3(0, -0.029f, 0.058f));
  EXPECT_LT(pl::distance(other.transform().position(), {0, 0.0265f, 4}), 1e-5f);
  EXPECT_EQ(parent.transform().localScale(), Vec3(2)) << "the scale waits for its delay";
  // The delay of 0.5 s and the duration of 1 s add up to 1.5 s, which is exactly reached here.
  run(1.0f);
  EXPECT_EQ(parent.transform().localScale(), Vec3(0));
}

TEST_F(TweenScene, LookAtTurnsTheForwardAxisTowardsThePointTheShortWay) {
  pl::GameObject& keeper = object("Keeper", {0, 0, 0});
  keeper.transform().setEulerAngles({0, 350, 0});
  int updates = 0;
  tween::lookAt(keeper, {1, 0, 0}, 1.0f).setEase(Ease::Linear).setOnUpdate([&] { ++updates; });
  // The direction has to be worked out when the tween starts, not when lookAt is called. Seen from
  // the origin the point lies at yaw 90; seen from the new place it lies at 153.4, and the
  // expected values below are built on the latter.
  keeper.transform().setPosition({0, 0, 2});  // moved before the tween starts
  run(0.5f);
  // From yaw 350 to the direction (1, 0, -2): yaw 153.4, the short way round is +163.4.
  const float endYaw = std::atan2(1.0f, -2.0f) * pl::kRad2Deg;
  // Adding 360 unwraps the end yaw to 513.4, so that the mean with 350 is taken along the short
  // way: 431.7, which is the same heading as 71.7. A plain mean of 350 and 153.4 would lie on the
  // long way round.
  EXPECT_LT(turnBetween(keeper.transform().eulerAngles(), {0, (350 + endYaw + 360) / 2, 0}), 0.05f);
  run(0.5f);
  Vec3 f = keeper.transform().forward();
  EXPECT_LT(pl::distance(f, glm::normalize(Vec3(1, 0, -2))), 1e-4f);
  // One second in frames of 1/8 s gives eight updates, the completing one included.
  EXPECT_EQ(updates, 8);
}

// --- paths ------------------------------------------------------------------------------

TEST(TweenCatmullRom, CurvePassesThroughItsPointsAndTheTableMeasuresIt) {
  const Vec3 pts[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}};
  std::vector<float> lengths;
  pl::catmull_rom::measure(pts, 10, lengths);
  // Four points make three segments of ten samples each, plus the entry for the start: 3 * 10 + 1
  // = 31. Entry k * 10 is therefore the length walked up to way point k, which the loop below
  // relies on.
  ASSERT_EQ(lengths.size(), 31u);
  for (int k = 0; k < 4; ++k) {
    Vec3 p = pl::catmull_rom::atDistance(pts, lengths, 10, lengths[k * 10]);
    EXPECT_LT(pl::distance(p, pts[k]), 1e-5f) << "way point " << k;
  }
  // Each chord is sqrt(2) long, so the straight route measures about 4.243. The curve must be
  // longer than that, but by less than a fifth, which rules out wide overshoots between the
  // points.
  EXPECT_GT(lengths.back(), 3.0f * std::sqrt(2.0f)) << "a curve is longer than the straight chords";
  EXPECT_LT(lengths.back(), 3.0f * std::sqrt(2.0f) * 1.2f);

  // Evenly spaced points on a line give a straight curve walked evenly.
  const Vec3 line[] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
  // The vector still holds the 31 entries of the first curve. The total of 2 checked next shows
  // that the old lengths do not leak into the new table.
  pl::catmull_rom::measure(line, 10, lengths);
  EXPECT_NEAR(lengths.back(), 2.0f, 1e-5f);
  // With samples every 0.1 along this line, 0.73 falls between two table entries, so the lookup
  // has to interpolate instead of picking the nearest sample.
  EXPECT_LT(pl::distance(pl::catmull_rom::atDistance(line, lengths, 10, 0.73f), {0, 0, 0.73f}), 1e-5f);
}

// The object stands at the origin, which is not one of the way points, so the path leads from
// there through the three given points. Small frames of 1/128 s give enough recorded positions to
// judge both the route and the speed.
TEST_F(TweenScene, PathTweenRunsThroughItsWayPointsAtConstantSpeed) {
  pl::GameObject& g = object("Slider");
  const std::vector<Vec3> waypoints = {{1, 0, 1}, {2, 0, 0}, {3, 0, 1}};
  std::vector<Vec3> seen;
  tween::path(g, waypoints, 1.0f).setEase(Ease::Linear).setOnUpdate([&] { seen.push_back(g.transform().position()); });
  run(1.0f, 1.0f / 128);
  // The callback runs after a frame's advance, so the first recorded position is already one step
  // along and the starting point itself is not in the list.
  ASSERT_EQ(seen.size(), 128u);
  for (const Vec3& w : waypoints) {
    float nearest = 1e9f;
    for (const Vec3& p : seen) nearest = std::min(nearest, pl::distance(p, w));
    // The path is between 4.2 and 5.1 long, so one frame covers at most about 0.04. Some recorded
    // position then lies within about 0.02 of every way point, and 0.03 leaves a little room.
    EXPECT_LT(nearest, 0.03f) << "passes by " << w.x << ", " << w.z;
  }
  EXPECT_EQ(seen.back(), waypoints.back());
  float shortest = 1e9f, longest = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    float step = pl::distance(seen[i], seen[i - 1]);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  // Compares the longest and shortest step of the run. Walking the curve by its raw parameter
  // instead of by distance would make the steps uneven, since the curve's speed changes between
  // way points. The margin also has to cover straight-line steps measured across a bend and the
  // limited resolution of a length table.
  EXPECT_LT(longest / shortest, 1.15f) << "even steps along the whole curve";
}

TEST_F(TweenScene, PathLoopsRestartFromTheStartOrContinueIncrementally) {
  // The shot meter: the pointer stands on the first way point and sweeps without end.
  pl::GameObject& slider = object("Slider", {-1, 0, 0});
  const Vec3 meter[] = {{-1, 0, 0}, {0, 0, 0.2f}, {1, 0, 0}};
  tween::path(slider, meter, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
  run(0.125f);
  Vec3 early = slider.transform().position();
  EXPECT_GT(early.x, -1.0f);
  // This brings the time to exactly one loop. An endless restart is then already at the beginning
  // of the second loop, so the pointer is at the first way point and not at the last; a restart
  // with a finite count would stay at the end after its last loop.
  run(0.875f);
  EXPECT_LT(pl::distance(slider.transform().position(), meter[0]), 1e-5f) << "back at the start";
  run(0.125f);
  EXPECT_LT(pl::distance(slider.transform().position(), early), 1e-5f) << "the second loop repeats the first";

  pl::GameObject& walker = object("Walker");
  const Vec3 step[] = {{1, 0, 0}};
  // A single way point makes a straight path from the object's position. The second incremental
  // pass moves on by the same change from where the first one ended: 0 to 1, then 1 to 2, finished
  // after two loops of 0.5 s.
  pl::TweenRef r = tween::path(walker, step, 0.5f).setLoops(2, LoopType::Incremental);
  run(1.0f);
  EXPECT_FALSE(r.isActive());
  EXPECT_LT(pl::distance(walker.transform().position(), {2, 0, 0}), 1e-5f);
}

// A start within 1e-4 of the first way point must not be added as a point of its own, since two
// nearly equal points would distort the beginning of the curve. The walked length and the largest
// backward step in z reveal such a distortion.
TEST_F(TweenScene, APathStartingOnItsFirstWayPointNeitherStepsBackNorGrows) {
  struct Case {
    const char* what;
    Vec3 start;
    float length;  // of the straight path walked
  };
  const Vec3 way[] = {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1.25f}};
  // The way points span z from 0 to 1.25. Starting at -0.25 adds a real stretch, giving 1.5, while
  // the start 0.00005 behind the first point adds nothing that the 2e-3 tolerance below would
  // notice.
  const Case cases[] = {
      {"on the first way point", {0, 0, 0}, 1.25f},
      {"within 1e-4 of it", {0, 0, -0.00005f}, 1.25f},
      {"further back: the start is prepended", {0, 0, -0.25f}, 1.5f},
  };
  for (const Case& c : cases) {
    pl::GameObject& g = object("Pointer", c.start);
    float walked = 0, stepBack = 0;
    Vec3 last = g.transform().position();
    // The callback holds references to variables of this loop pass. That works because the run
    // below covers the tween's full second, so it has ended before those variables go out of
    // scope.
    tween::path(g, way, 1.0f).setEase(Ease::Linear).setOnUpdate([&] {
      Vec3 p = g.transform().position();
      walked += pl::distance(p, last);
      stepBack = std::max(stepBack, last.z - p.z);
      last = p;
    });
    run(1.0f, 1.0f / 64);
    EXPECT_NEAR(walked, c.length, 2e-3f) << c.what;
    EXPECT_EQ(stepBack, 0.0f) << c.what;
  }
}

// --- image fill -------------------------------------------------------------------------

TEST_F(TweenScene, FillTweensAreClampedAndPausedWithTheirImage) {
  pl::GameObject& bar = object("Fill");
  pl::Image& image = bar.addComponent<pl::Image>();
  image.setFillAmount(0.7f);
  float reported = -1;
  // The end of 1.5 is clamped before the interpolation: halfway from 0.7 to 1 is 0.85. Clamping
  // just the written value would give 1 already at this point, because halfway from 0.7 to 1.5 is
  // 1.1.
  pl::TweenRef r = tween::fill(image, 1.5f, 1.0f).setEase(Ease::Linear).setOnUpdate([&](float v) { reported = v; });
  run(0.5f);
  EXPECT_NEAR(image.fillAmount(), 0.85f, 1e-5f) << "the end is clamped to 1";
  EXPECT_EQ(reported, image.fillAmount());
  run(0.5f);
  EXPECT_FALSE(r.isActive());
  EXPECT_EQ(image.fillAmount(), 1.0f);

  // The tutorial line: pause, snap to empty, then fill over and over from empty.
  tween::pause(image);
  // The snap and the fill are started together and advance in the same frame. The snap comes
  // first, so the fill reads its start value as 0; with the order swapped, it would begin from the
  // full bar.
  tween::fill(image, 0.0f, 0.0f);
  tween::fill(image, 1.0f, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
  run(0.25f);
  EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-5f);
  run(1.0f);
  EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-5f);
  // The fill tween belongs to the image component, so pausing its object finds nothing. The next
  // call returns 1 because the snap has already ended and just the endless fill is left.
  EXPECT_EQ(tween::pause(bar), 0) << "the object's transform tweens do not include its image's";
  EXPECT_EQ(tween::pause(image), 1);
  run(0.5f);
  EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-5f);
}

// --- targets that go away ---------------------------------------------------------------

TEST_F(TweenScene, TweensOfADestroyedTargetAreDroppedSilently) {
  struct Holder : pl::Behaviour {};
  pl::GameObject& ball = object("Ball");
  pl::GameObject& keeper = object("Keeper");
  Holder& holder = keeper.addComponent<Holder>();
  int calls = 0, setterCalls = 0;
  tween::moveX(ball, 1.0f, 0.5f).setOnUpdate([&] { ++calls; }).setOnComplete([&] { ++calls; });
  tween::scale(ball, Vec3(2), 0.5f);
  // Pauses the first two tweens of the ball. The move started after this line keeps running, so
  // the destruction meets tweens in both states.
  tween::pause(ball);
  tween::moveX(ball, 1.0f, 0.5f).setOnComplete([&] { ++calls; });
  tween::value(holder, 0.0f, 1.0f, 0.5f, [&](float) { ++setterCalls; }).setOnComplete([&] { ++calls; });
  engine.destroy(ball);
  engine.destroy(holder);
  // Drops whatever was logged up to here, so that the final check for errors covers the frames
  // after the destruction.
  pl::log::clearLines();
  engine.frame(kStep);
  EXPECT_EQ(calls, 0) << "an object marked for destruction is dropped at once";
  // A component lives on until the frame's destruction phase; once freed, its tween stops.
  EXPECT_LE(setterCalls, 1);
  int settled = setterCalls;
  // Long enough for a 0.5 s tween to finish, so a tween that had wrongly survived would show up as
  // a further setter call or a completion.
  run(1.0f);
  EXPECT_EQ(calls, 0) << "no update or completion for a target that is gone";
  EXPECT_EQ(setterCalls, settled);
  EXPECT_EQ(tweens.activeCount(), 0u) << "paused tweens of a destroyed target are freed too";
  EXPECT_TRUE(pl::log::errors().empty());
}

// A ref must identify one particular tween and not merely a slot. The zero-duration move ends in
// the first frame, the next tween takes over its slot, and calls through the old ref must then
// have no effect.
TEST_F(TweenScene, AFinishedTweensRefDoesNotReachTheTweenThatReusesItsSlot) {
  pl::GameObject& g = object();
  pl::TweenRef old = tween::moveX(g, 1.0f, 0.0f);
  engine.frame(kStep);
  pl::TweenRef fresh = tween::moveY(g, 1.0f, 1.0f).setEase(Ease::Linear);
  ASSERT_EQ(old.index(), fresh.index()) << "the freed slot is reused first";
  old.setEase(Ease::OutBounce).setLoops(-1).setDelay(3.0f);
  old.pause();
  old.kill();
  EXPECT_FALSE(old.isActive());
  EXPECT_TRUE(fresh.isPlaying());
  engine.frame(0.25f);
  // Any setter that got through would show here: the delay of 3 s would leave y at 0, and the
  // bounce ease would give about 0.47 instead of 0.25.
  EXPECT_NEAR(g.transform().position().y, 0.25f, 1e-6f);
}

TEST_F(TweenScene, ThePoolGrowsWhenNeededAndReleasesCapturedState) {
  pl::GameObject& g = object();
  auto token = std::make_shared<int>(0);
  const size_t before = tweens.capacity();
  std::vector<pl::TweenRef> refs;
  // Starts 100 tweens more than there is room for. Each callback holds one copy of the token, so
  // the use count is the number of live callbacks plus one for the local variable: before + 101.
  for (size_t i = 0; i < before + 100; ++i)
    refs.push_back(tween::value(g, 0.0f, 1.0f, 0.25f, [token](float v) { *token += v == 1.0f; }));
  EXPECT_GT(tweens.capacity(), before);
  EXPECT_EQ(tweens.activeCount(), before + 100);
  EXPECT_EQ(token.use_count(), static_cast<long>(before + 101));
  // Two frames per tween. The first one passes a value below 1 and adds nothing, so each tween
  // adds exactly one to the token, on its completing update.
  run(0.25f);
  EXPECT_EQ(*token, static_cast<int>(before + 100)) << "every tween reached its end";
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_EQ(token.use_count(), 1) << "finished tweens let go of their callbacks";
  for (const pl::TweenRef& r : refs) EXPECT_FALSE(r.isActive());

  // Both the setter and the completion hold the token here, so the count returns to 1 only if the
  // kill releases the two of them.
  tween::value(g, 0.0f, 1.0f, 1.0f, [token](float) {}).setOnComplete([token] {});
  EXPECT_EQ(tween::kill(g), 1);
  EXPECT_EQ(token.use_count(), 1) << "a kill outside a frame frees the slot at once";
}

// --- bad input --------------------------------------------------------------------------

TEST_F(TweenScene, BadNumbersAreLoggedAndTreatedAsZero) {
  pl::GameObject& g = object();
  // The negative duration and the NaN delay are both replaced by 0. What remains is a
  // zero-duration move without a delay, so a single frame puts x at 2.
  tween::moveX(g, 2.0f, -1.0f).setDelay(std::nanf(""));
  EXPECT_TRUE(pl::log::has(pl::Err::TweenBadDuration));
  EXPECT_TRUE(pl::log::has(pl::Err::TweenBadDelay));
  engine.frame(kStep);
  EXPECT_EQ(g.transform().position().x, 2.0f);

  int completions = 0;
  // An empty path logs an error but still takes its 0.25 s and calls its completion, so that
  // anything chained to it goes on. The object stays where the previous move left it.
  tween::path(g, std::span<const Vec3>(), 0.25f).setOnComplete([&] { ++completions; });
  EXPECT_TRUE(pl::log::has(pl::Err::PathNoWayPoints));
  run(0.25f);
  EXPECT_EQ(completions, 1) << "a path without way points still ends";
  EXPECT_EQ(g.transform().position(), Vec3(2, 0, 0));
}

// Uses a plain TEST because the fixture would add the tween manager. Without assertions the call
// logs the error and returns an inactive ref on which setters can still be chained; with them, the
// process has to die with a message that names the missing addSystem call.
TEST(TweenSetup, AnEngineWithoutATweenManagerIsReported) {
  pl::log::setConsole(false);
  pl::Engine bare;
  pl::GameObject& g = bare.createObject("Lonely");
#ifdef NDEBUG
  pl::TweenRef r = tween::move(g, Vec3(1), 1.0f).setEase(Ease::Linear);
  EXPECT_FALSE(r.isActive());
  EXPECT_TRUE(pl::log::has(pl::Err::NoTweenManager));
  EXPECT_EQ(tween::pause(g), 0);
#else
  EXPECT_DEATH(tween::move(g, Vec3(1), 1.0f), "addSystem<pl::TweenManager>");
#endif
}

// --- the inline callable ----------------------------------------------------------------

TEST(TweenCallback, HoldsCapturesInlineAndAdaptsArgumentlessCallables) {
  struct Five {
    double v[5];
  };
  Five five{{1, 2, 3, 4, 5}};
  double sum = 0;
  auto fill = [five, p = &sum]() mutable {
    for (double d : five.v) *p += d;
  };
  // Five doubles and one pointer are 48 bytes where pointers take 8. If the capacity or the
  // capture changes, this stops the build, as the test would no longer exercise the exact limit.
  static_assert(sizeof(fill) == pl::Callback<void()>::kCapacity, "a capture that fills the storage exactly");
  pl::Callback<void()> big = fill;
  big();
  EXPECT_EQ(sum, 15.0);

  int calls = 0;
  // A callable without parameters is accepted where a float is passed, and the argument is
  // dropped. This is what lets setOnUpdate take both kinds of lambda.
  pl::Callback<void(float)> noArgs = [&calls] { ++calls; };
  noArgs(3.0f);
  EXPECT_EQ(calls, 1);
  pl::Callback<float()> getter = [] { return 2.5f; };
  EXPECT_EQ(getter(), 2.5f);

  pl::Callback<void()> empty;
  EXPECT_FALSE(empty);
  empty();  // harmless
  void (*nullFn)() = nullptr;
  // A null function pointer must produce an empty callback, not one that looks set and then calls
  // through null.
  EXPECT_FALSE(pl::Callback<void()>(nullFn));
}

// The use count of the token tells how many callables are alive, and the counter n tells whose
// state each one holds. Together they show a missed release, a double one, or state shared between
// copies.
TEST(TweenCallback, CopiesAreIndependentAndMovesAndResetsReleaseState) {
  auto token = std::make_shared<int>(0);
  pl::Callback<int()> counter = [token, n = 0]() mutable { return ++n; };
  EXPECT_EQ(counter(), 1);
  pl::Callback<int()> copy = counter;
  // The three owners are the local token, counter and copy. After the move below there are still
  // three, since moved takes over the capture from copy.
  EXPECT_EQ(token.use_count(), 3);
  EXPECT_EQ(copy(), 2) << "the copy carries the state at the time of copying";
  EXPECT_EQ(counter(), 2) << "and is independent of it";
  pl::Callback<int()> moved = std::move(copy);
  EXPECT_FALSE(copy);
  EXPECT_EQ(moved(), 3);
  EXPECT_EQ(token.use_count(), 3);
  counter = moved;  // copy-assign over a live callable releases the old one
  EXPECT_EQ(token.use_count(), 3);
  // The assignment brought over n = 3 from moved, so this call returns 4; had counter kept its own
  // state, it would return 3.
  EXPECT_EQ(counter(), 4);
  moved.reset();
  counter = nullptr;
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
