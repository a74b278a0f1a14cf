// Maths conventions, transforms and the random generator.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/engine.h"

namespace {

using pl::Vec3;

// Pins down the engine's rotation and transform conventions, its interpolation and angle helpers,
// and its seeded random generator. Many tests walk a table of cases and add the failing case to
// the message. Vector results go through expectNear, which bounds the length of the whole
// difference rather than each component, while results that must be exact use EXPECT_EQ. The
// transform tests build an Engine and move its objects step by step, so later checks depend on the
// moves before them.
void expectNear(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, tol) << "got (" << got.x << ", " << got.y << ", " << got.z
                                                    << ") want (" << want.x << ", " << want.y << ", " << want.z
                                                    << ")";
}

// Each case turns one axis and compares where it lands. For {90, 90, 0}, x first tips up to
// forward, then y turns forward to right; with y first, up would stay put and end at forward
// instead.
TEST(CoreMath, EulerAnglesApplyZThenXThenY) {
  struct Case {
    Vec3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, pl::vec3::forward, pl::vec3::right},  // left-handed: a right turn about y
      {{90, 0, 0}, pl::vec3::forward, pl::vec3::down},   // pitching about x tips the nose down
      {{0, 0, 90}, pl::vec3::right, pl::vec3::up},       // rolling about z lifts x to y
      // The order shows only in combinations: x before y, and z before y.
      {{90, 90, 0}, pl::vec3::up, pl::vec3::right},
      {{0, 90, 90}, pl::vec3::right, pl::vec3::up},
      {{90, 0, 90}, pl::vec3::right, pl::vec3::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    expectNear(pl::eulerToQuat(c.euler) * c.in, c.out);
  }
}

TEST(CoreMath, EulerAnglesReadBackWithinZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 360, 0}, {0, 0, 0}},
      {{45, 180, 0}, {45, 180, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "in " << c.in.x << " " << c.in.y << " " << c.in.z);
    // expectNear compares plain numbers, so 359.999 does not pass for 0: the {0, 360, 0} case
    // needs a yaw that really reads back near 0.
    expectNear(pl::quatToEuler(pl::eulerToQuat(c.in)), c.out, 2e-3f);
  }
  // Any rotation reads back as angles that rebuild it, each in [0, 360).
  for (float x = -170; x < 180; x += 37)
    for (float y = -170; y < 180; y += 41)
      for (float z = -170; z < 180; z += 43) {
        pl::Quat q = pl::eulerToQuat({x, y, z});
        Vec3 back = pl::quatToEuler(q);
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(back[i], 0.0f);
          EXPECT_LT(back[i], 360.0f);
        }
        // Compares rotations, not angles, because one rotation has several triples: (126, y, z) is
        // the same turn as (54, y + 180, z + 180).
        EXPECT_NEAR(pl::angleBetween(pl::eulerToQuat(back), q), 0.0f, 0.01f) << x << " " << y << " " << z;
      }
  // Straight up or down (gimbal lock) still rebuilds the same rotation.
  for (Vec3 e : {Vec3(90, 30, 20), Vec3(-90, 10, 40)}) {
    // With x at 90 or -90 the y and z turns share an axis, so the original split between them
    // cannot be recovered. Only the rebuilt rotation is compared, with a looser tolerance.
    pl::Quat q = pl::eulerToQuat(e);
    EXPECT_NEAR(pl::angleBetween(pl::eulerToQuat(pl::quatToEuler(q)), q), 0.0f, 0.05f);
  }
}

TEST(CoreMath, LookAtTurnsForwardToTheTargetKeepingWorldUp) {
  pl::Engine e;
  auto& t = e.createObject("Eye").transform();
  t.setPosition({1, 1, 1});
  for (Vec3 target : {Vec3(5, 1, 1), Vec3(1, 1, -4), Vec3(-2, 4, 3), Vec3(1, 0, 2)}) {
    SCOPED_TRACE(testing::Message() << target.x << " " << target.y << " " << target.z);
    t.lookAt(target);
    expectNear(t.forward(), glm::normalize(target - t.position()));
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f) << "no roll: right stays level";
    EXPECT_GT(t.up().y, 0.0f);
  }
  // Forward is now parallel to world up, which leaves the roll open, so only forward is checked.
  t.lookAt({1, 9, 1});  // straight up: forward still points there
  expectNear(t.forward(), pl::vec3::up);
  pl::Quat before = t.rotation();
  // The direction to its own position has zero length and cannot be normalised, so the previous
  // rotation has to survive.
  t.lookAt(t.position());  // at itself: unchanged
  EXPECT_NEAR(pl::angleBetween(t.rotation(), before), 0.0f, 1e-4f);
}

TEST(CoreMath, SetParentKeepsTheWorldPoseUnlessToldOtherwise) {
  pl::Engine e;
  auto& parent = e.createObject("P").transform();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  auto& child = e.createObject("C").transform();
  child.setPosition({1, 2, 3});
  child.setEulerAngles({0, 30, 0});

  child.setParent(&parent);
  expectNear(child.position(), {1, 2, 3});
  EXPECT_NEAR(child.eulerAngles().y, 30.0f, 1e-3f);
  expectNear(child.lossyScale(), {1, 1, 1});
  // The local position is worked out backwards from the kept world one: (1, 2, 3) less the
  // parent's (10, 0, 0) is (-9, 2, 3), undoing the 90 degree yaw gives (-3, 2, -9), and halving
  // for the scale gives (-1.5, 1, -4.5).
  expectNear(child.localPosition(), parent.inverseTransformPoint({1, 2, 3}));

  parent.setPosition({0, 0, 0});  // the child follows its parent
  expectNear(child.position(), {-9, 2, 3});

  child.setParent(nullptr);
  expectNear(child.position(), {-9, 2, 3});
  // The same numbers now mean an offset inside the parent, so the world position jumps: (-9, 2, 3)
  // doubles to (-18, 4, 6) and the yaw turns it to (6, 4, 18).
  child.setParent(&parent, false);  // keeps the local values instead
  expectNear(child.localPosition(), {-9, 2, 3});
  expectNear(child.position(), parent.transformPoint({-9, 2, 3}));
  EXPECT_EQ(parent.childCount(), 1u);
  child.setParent(nullptr);
  EXPECT_EQ(parent.childCount(), 0u);
}

// World poses (position, rotation, scale) are kept between reads; every way of moving an
// ancestor must reach a grandchild whose world pose was read just before. The truth is the
// chain of local poses, composed afresh.
TEST(CoreMath, EveryAncestorMoveReachesAGrandchildReadBefore) {
  pl::Engine e;
  auto& root = e.createObject("Root").transform();
  auto& mid = e.createObject("Mid").transform();
  auto& leaf = e.createObject("Leaf").transform();
  auto& other = e.createObject("Other").transform();
  other.setLocalPosition({0, 5, 0});
  mid.setParent(&root);
  leaf.setParent(&mid);
  leaf.setLocalPosition({1, 0, 0});
  // Climbs from the transform to its root, applying scale, rotation and then offset at each level.
  // It reads only local values, so a stale world pose cannot leak into the expected result.
  auto composed = [](const pl::Transform& t) {
    Vec3 p(0);
    for (const pl::Transform* a = &t; a; a = a->parent())
      p = a->localPosition() + a->localRotation() * (a->localScale() * p);
    return p;
  };
  using Move = void (*)(pl::Transform& root, pl::Transform& mid, pl::Transform& leaf, pl::Transform& other);
  // The cases run in order on the same four objects and nothing is reset between them. The move
  // back to the root, for instance, relies on the case before it having put mid under other.
  struct Case {
    const char* move;
    Move apply;
  } cases[] = {
      {"root local position", [](auto& r, auto&, auto&, auto&) { r.setLocalPosition({10, 0, 0}); }},
      {"mid world position", [](auto&, auto& m, auto&, auto&) { m.setPosition({0, 0, 2}); }},
      {"root local rotation", [](auto& r, auto&, auto&, auto&) { r.setLocalEulerAngles({0, 90, 0}); }},
      {"mid turn", [](auto&, auto& m, auto&, auto&) { m.rotate({30, -90, 0}); }},
      {"root world rotation", [](auto& r, auto&, auto&, auto&) { r.setRotation(pl::eulerToQuat({0, 45, 10})); }},
      {"mid look-at", [](auto&, auto& m, auto&, auto&) { m.lookAt({3, 4, 5}); }},
      {"root scale", [](auto& r, auto&, auto&, auto&) { r.setLocalScale({2, 2, 2}); }},
      {"leaf local position", [](auto&, auto&, auto& l, auto&) { l.setLocalPosition({0, 1, 0}); }},
      {"mid under another parent, keeping local values", [](auto&, auto& m, auto&, auto& o) { m.setParent(&o, false); }},
      {"mid back at the root, keeping its world pose", [](auto&, auto& m, auto&, auto&) { m.setParent(nullptr); }},
      {"mid under another parent that then moves",
       [](auto&, auto& m, auto&, auto& o) {
         // Attaching keeps mid's world pose, so it is the move of other from (0, 5, 0) to (3, 0,
         // 0) that must carry the leaf along, by (3, -5, 0).
         m.setParent(&o);
         o.setLocalPosition({3, 0, 0});
       }},
  };
  auto composedRotation = [](const pl::Transform& t) {
    pl::Quat q(1, 0, 0, 0);
    // The ancestor's rotation goes on the left because it acts after the child's own.
    for (const pl::Transform* a = &t; a; a = a->parent()) q = a->localRotation() * q;
    return q;
  };
  auto composedScale = [](const pl::Transform& t) {
    Vec3 s(1);
    // A plain per-axis product ignores rotations between levels; that is exact here because the
    // only scale set is uniform.
    for (const pl::Transform* a = &t; a; a = a->parent()) s *= a->localScale();
    return s;
  };
  for (const Case& c : cases) {
    // Read, so that a kept pose exists to go stale.
    (void)leaf.position();
    (void)leaf.rotation();
    (void)leaf.lossyScale();
    c.apply(root, mid, leaf, other);
    SCOPED_TRACE(c.move);
    expectNear(leaf.position(), composed(leaf));
    expectNear(leaf.transformPoint(Vec3(0)), composed(leaf));
    // Rotating a vector avoids comparing quaternion components, since q and -q are the same
    // rotation.
    expectNear(leaf.rotation() * Vec3(1, 2, 3), composedRotation(leaf) * Vec3(1, 2, 3));
    expectNear(leaf.lossyScale(), composedScale(leaf));
  }
}

TEST(CoreMath, LerpsClampAndInverseLerpOfEqualEndsIsZero) {
  struct Case {
    float a, b, t, lerp;
  } lerps[] = {{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}};
  for (auto& c : lerps) EXPECT_FLOAT_EQ(pl::lerp(c.a, c.b, c.t), c.lerp) << c.a << " " << c.b << " " << c.t;
  EXPECT_FLOAT_EQ(pl::lerpUnclamped(0, 10, 2), 20);
  expectNear(pl::lerp(Vec3(0), Vec3(2, 4, 6), 1.5f), {2, 4, 6});

  struct Inv {
    float a, b, v, t;
  } invs[] = {{0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0}, {3, 3, 9, 0}};
  // Equal ends give 0 whatever the value, where the plain formula would divide by zero. Reversed
  // ends work: (2.5 - 10) / (0 - 10) is 0.75.
  for (auto& c : invs) EXPECT_FLOAT_EQ(pl::inverseLerp(c.a, c.b, c.v), c.t) << c.a << " " << c.b << " " << c.v;
}

// The difference is brought to the short way round before t scales it. From 350 to 10 it is -340,
// which becomes +20, so halfway is 360; from 720 to 10 the full step is +10, giving 730.
TEST(CoreMath, LerpAngleTakesTheShortWayWithoutWrapping) {
  struct Case {
    float a, b, t, out;
  } cases[] = {
      {10, 350, 0.5f, 0},     // through 0, not through 180
      {350, 10, 0.5f, 360},   // and the result is not wrapped back
      {0, 270, 1, -90},
      {0, 90, 0.5f, 45},
      {0, 90, 2, 90},         // t clamped
      {720, 10, 1, 730},
  };
  for (auto& c : cases) EXPECT_NEAR(pl::lerpAngle(c.a, c.b, c.t), c.out, 1e-3f) << c.a << " " << c.b << " " << c.t;
}

TEST(CoreMath, AngleBetweenTwoDirections) {
  struct Case {
    const char* what;
    pl::Vec3 a, b;
    float degrees;
  } cases[] = {
      {"same direction", {0, 0, 1}, {0, 0, 3}, 0},
      {"right angle", {0, 0, 1}, {1, 0, 0}, 90},
      {"opposite", {0, 0, 1}, {0, 0, -2}, 180},
      {"behind and to the side: never past 180", {0, 0, 1}, {1, 0, -1}, 135},
      {"tiny angle stays exact", {0, 0, 1}, {0.0001f, 0, 1}, 0.0001f * pl::kRad2Deg},
      {"zero vector", {0, 0, 0}, {1, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    // The tolerance is far below the tiny case's angle of about 0.0057 degrees, so an arccosine of
    // a float dot product, which rounds to 1 there, would return 0 and fail.
    EXPECT_NEAR(pl::angleBetween(c.a, c.b), c.degrees, 1e-4f) << c.what;
    EXPECT_NEAR(pl::angleBetween(c.b, c.a), c.degrees, 1e-4f) << c.what << ", either way round";
  }
}

TEST(CoreMath, MoveTowardsReturnsTheTargetWhenWithinTheStep) {
  EXPECT_FLOAT_EQ(pl::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(pl::moveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(pl::moveTowards(0, 2.5f, 3), 2.5f);
  EXPECT_FLOAT_EQ(pl::moveTowards(0, 3, 3), 3);
  Vec3 target(0.3f, 0.1f, -0.2f);
  EXPECT_EQ(pl::moveTowards(Vec3(0), target, 1.0f), target) << "exactly the target, not a rounded copy";
  expectNear(pl::moveTowards(Vec3(0), Vec3(10, 0, 0), 4), {4, 0, 0});
  // No distance and no step: dividing by the distance to get a direction would be 0 / 0.
  EXPECT_EQ(pl::moveTowards(target, target, 0), target);
}

TEST(CoreRandom, RangesAndReproducibility) {
  pl::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4) << "the upper end of an integer range is excluded";
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u) << "every value of the range comes up";
  EXPECT_EQ(r.range(5, 5), 5);
  // An integer range that is empty or reversed returns its first argument, unlike the float
  // overload below, which accepts its ends in either order.
  EXPECT_EQ(r.range(5, 2), 5);

  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    float f = r.range(2.0f, -1.0f);  // reversed ends are swapped
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, -0.9f);
  EXPECT_GT(hi, 1.9f);
  EXPECT_EQ(r.range(0.5f, 0.5f), 0.5f);

  // Alternates integer and float draws, starting with an integer, so both kinds must repeat for a
  // given seed.
  auto draw = [](uint64_t seed) {
    pl::Random g(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? g.range(0.0f, 1.0f) : static_cast<float>(g.range(0, 1000)));
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  pl::Random g(7);
  // Uses up one draw so the generator has left its starting state; otherwise a setSeed that did
  // nothing would pass too.
  g.range(0, 10);
  g.setSeed(7);  // reseeding restarts the sequence
  EXPECT_EQ(static_cast<float>(g.range(0, 1000)), draw(7)[0]);
}

}  // namespace
