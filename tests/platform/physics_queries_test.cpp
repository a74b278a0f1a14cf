// Ray casts and sphere overlaps against the colliders of a scene.
#include <gtest/gtest.h>

#include "tests/platform/physics_scene.h"

namespace pl::test {
namespace {

// Axes are compared one by one, so a failure names the coordinate and the tolerance bounds each
// axis, not the length of the difference.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct RayCase {
  const char* name;
  // The collider is built inside the scene that the test makes for itself, so a case carries a
  // recipe and not an object. The returned reference shows which collider must be hit.
  std::function<Collider&(PhysicsScene&)> make;
  Ray ray;
  float distance;  // < 0: a miss
  Vec3 normal;
};

class RayShapes : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayShapes, HitsAtTheEntryPointWithTheSurfaceNormal) {
  const RayCase& c = GetParam();
  PhysicsScene s;
  Collider& target = c.make(s);
  auto hit = s.world.raycast(c.ray);
  if (c.distance < 0) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider.get(), &target);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  // The distance counts world units along the normalised direction. From x -4 with direction {3,
  // 0, 0}, a distance of 3 gives x -1, the box's face; as a multiple of the raw direction it would
  // give x 5.
  expectNear(hit->point, c.ray.origin + glm::normalize(c.ray.direction) * c.distance);
  expectNear(hit->normal, c.normal);
}

const float kS2 = std::sqrt(2.0f);

// Box sizes are full extents, so a height of 1 puts the top at 0.5 and a ray from y 5 travels 4.5.
// A capsule's height includes its caps: height 3 with radius 0.5 ends at 1.5, giving 5 - 1.5 =
// 3.5, while the straight side runs from -1 to 1, so a ray at y 0.9 meets it with a level normal.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayShapes,
    ::testing::Values(
        RayCase{"BoxTop", [](PhysicsScene& s) -> Collider& { return s.box("T", {0, 0, 0}, {2, 1, 2}); },
                {{0.3f, 5, 0.2f}, {0, -1, 0}}, 4.5f, {0, 1, 0}},
        RayCase{"BoxSideUnnormalisedDirection",
                [](PhysicsScene& s) -> Collider& { return s.box("T", {0, 0, 0}, {2, 1, 2}); },
                {{-4, 0, 0}, {3, 0, 0}}, 3.0f, {-1, 0, 0}},
        RayCase{"TurnedBoxFace",
                [](PhysicsScene& s) -> Collider& {
                  // Turned by 45 degrees, the box points an edge at the ray, at x -0.707. At z 0.1
                  // the face lies another 0.1 further back, so the ray travels 3 - 0.707 + 0.1 =
                  // 2.393.
                  BoxCollider& b = s.box("T", {0, 0, 0}, {1, 1, 1});
                  b.transform().setEulerAngles({0, 45, 0});
                  return b;
                },
                {{-3, 0, 0.1f}, {1, 0, 0}}, 3.0f - 0.5f * kS2 + 0.1f, {-1 / kS2, 0, 1 / kS2}},
        RayCase{"BoxWithCentreOffsetAndScale",
                [](PhysicsScene& s) -> Collider& {
                  BoxCollider& b = s.box("T", {0, 0, 0}, {1, 1, 1});
                  // The offset is in local units and scales with the object. Unscaled, it would
                  // put the top at y 2 and the distance at 8 instead of 10 - 3 = 7.
                  b.center = {0, 1, 0};
                  b.transform().setLocalScale({1, 2, 1});  // centre at y 2, top at y 3
                  return b;
                },
                {{0, 10, 0}, {0, -1, 0}}, 7.0f, {0, 1, 0}},
        RayCase{"Sphere", [](PhysicsScene& s) -> Collider& { return s.sphere("T", {0, 0, 5}, 1); },
                {{0, 0, 0}, {0, 0, 1}}, 4.0f, {0, 0, -1}},
        RayCase{"SphereScaledByLargestAxis",
                [](PhysicsScene& s) -> Collider& {
                  // The largest scale, 4, sets the radius: 0.5 * 4 = 2 and 5 - 2 = 3. The scale
                  // along the ray is 2 and would give a distance of 4.
                  SphereCollider& c = s.sphere("T", {0, 0, 5}, 0.5f);
                  c.transform().setLocalScale({1, 4, 2});
                  return c;
                },
                {{0, 0, 0}, {0, 0, 1}}, 3.0f, {0, 0, -1}},
        RayCase{"SphereMissedBeside", [](PhysicsScene& s) -> Collider& { return s.sphere("T", {0, 0, 5}, 1); },
                {{1.01f, 0, 0}, {0, 0, 1}}, -1, {}},
        RayCase{"CapsuleSide",
                [](PhysicsScene& s) -> Collider& { return s.capsule("T", {0, 0, 0}, 0.5f, 3, 1); },
                {{-5, 0.9f, 0}, {1, 0, 0}}, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleEndCap",
                [](PhysicsScene& s) -> Collider& { return s.capsule("T", {0, 0, 0}, 0.5f, 3, 1); },
                {{0, 5, 0}, {0, -1, 0}}, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleAlongZ",
                [](PhysicsScene& s) -> Collider& { return s.capsule("T", {0, 0, 0}, 0.5f, 3, 2); },
                {{0, 0, -5}, {0, 0, 1}}, 3.5f, {0, 0, -1}},
        RayCase{"BehindTheOrigin", [](PhysicsScene& s) -> Collider& { return s.box("T", {0, 0, -5}, {1, 1, 1}); },
                {{0, 0, 0}, {0, 0, 1}}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQueries, RayCastsHonourLayerMasksTriggersAndLength) {
  PhysicsScene s;
  Collider& nearBox = s.box("Near", {0, 0, 2}, {1, 1, 1});
  nearBox.gameObject().setLayer(4);
  Collider& trigger = s.box("Trigger", {0, 0, 5}, {1, 1, 1}, Body::None, true);
  Collider& pitch = s.box("Pitch", {0, 0, 100000}, {1, 1, 1});
  pitch.gameObject().setLayer(8);
  Ray ray{{0, 0, 0}, {0, 0, 1}};

  EXPECT_EQ(s.world.raycast(ray)->collider.get(), &nearBox);
  // Triggers are hit by default; the final false in the next check leaves them out.
  EXPECT_EQ(s.world.raycast(ray, kUnlimitedDistance, ~LayerMask::only(4))->collider.get(), &trigger);
  EXPECT_EQ(s.world.raycast(ray, kUnlimitedDistance, ~LayerMask::only(4), false)->collider.get(), &pitch)
      << "infinite length reaches a collider far away";
  EXPECT_EQ(s.world.raycast(ray, kUnlimitedDistance, LayerMask::only(8))->collider.get(), &pitch);
  EXPECT_FALSE(s.world.raycast(ray, 1000.0f, LayerMask::only(8)).has_value()) << "too short";
  EXPECT_FALSE(s.world.raycast(ray, kUnlimitedDistance, LayerMask::none()).has_value());
  // The near box's face is at 2 - 0.5 = 1.5, and a hit exactly at the length limit still counts.
  EXPECT_FALSE(s.world.raycast(ray, 1.4f).has_value()) << "ends just before the near box";
  EXPECT_TRUE(s.world.raycast(ray, 1.5f).has_value());

  std::vector<RaycastHit> all;
  s.world.raycastAll(ray, kUnlimitedDistance, LayerMask::everything(), all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider.get(), &nearBox);
  EXPECT_EQ(all[1].collider.get(), &trigger);
  EXPECT_EQ(all[2].collider.get(), &pitch);
  // Length 10 drops the far box and false drops the trigger, so one hit replaces the three already
  // in the list.
  s.world.raycastAll(ray, 10, LayerMask::everything(), all, false);
  ASSERT_EQ(all.size(), 1u) << "the list is cleared before it is filled";
}

TEST(PhysicsQueries, ARayFromInsideAColliderPassesThroughIt) {
  PhysicsScene s;
  s.sphere("Around", {0, 0, 0}, 2);
  s.box("Room", {0, 0, 0}, {3, 3, 3});
  Collider& beyond = s.box("Beyond", {0, 0, 6}, {1, 1, 1});
  auto hit = s.world.raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), &beyond);
}

TEST(PhysicsQueries, QueriesSeeCollidersAsCodeLeftThemThisFrame) {
  PhysicsScene s;
  Collider& c = s.box("Moved", {0, 0, 0}, {1, 1, 1});
  c.transform().setPosition({0, 0, 10});  // no physics step since
  auto hit = s.world.raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
  c.setEnabled(false);
  EXPECT_FALSE(s.world.raycast({{0, 0, 0}, {0, 0, 1}}));

  // Between queries, whatever moves a collider: its parent, a re-parent, its layer.
  c.setEnabled(true);
  GameObject& holder = s.engine.createObject("Holder");
  c.transform().setParent(&holder.transform());
  const LayerMask onlyZero = LayerMask::only(0);
  // The changes build on one another, so their order matters. The parent's move takes the box from
  // z 10 to 5 (5 - 0.5 = 4.5), and dropping the parent while keeping the local pose puts it back
  // at 10.
  const struct {
    const char* what;
    std::function<void()> change;
    float distance;  // < 0: a miss
  } cases[] = {
      {"as it stands", [] {}, 9.5f},
      {"its parent moved", [&] { holder.transform().setPosition({0, 0, -5}); }, 4.5f},
      {"re-parented keeping its local pose", [&] { c.transform().setParent(nullptr, false); }, 9.5f},
      {"its layer left out of the mask", [&] { c.gameObject().setLayer(4); }, -1},
  };
  for (const auto& k : cases) {
    k.change();
    auto h = s.world.raycast({{0, 0, 0}, {0, 0, 1}}, kUnlimitedDistance, onlyZero);
    if (k.distance < 0) {
      EXPECT_FALSE(h) << k.what;
    } else {
      ASSERT_TRUE(h) << k.what;
      EXPECT_NEAR(h->distance, k.distance, 1e-5f) << k.what;
    }
  }
}

TEST(PhysicsQueries, BadRaysAndRadiiAreRefusedWithAnError) {
  PhysicsScene s;
  s.box("Box", {0, 0, 0}, {1, 1, 1});
  log::clearLines();
  EXPECT_FALSE(s.world.raycast({{0, 0, -5}, {0, 0, 0}}));
  EXPECT_TRUE(log::has(Err::RayRefused));
  EXPECT_FALSE(s.world.raycast({{0, 0, -5}, {0, 0, 1}}, std::nanf("")));
  // The null entry shows that even a refused query empties the caller's list.
  std::vector<Collider*> out{nullptr};
  EXPECT_EQ(s.world.overlapSphere({0, 0, 0}, -1, LayerMask::everything(), out), 0u);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(log::has(Err::OverlapRefused));
}

TEST(PhysicsQueries, OverlapSphereListsCollidersWithinTheRadiusInSlotOrder) {
  PhysicsScene s;
  Collider& a = s.sphere("A", {3, 0, 0}, 0.5f);                           // reaches 2.5
  Collider& b = s.box("B", {0, 0, -2.9f}, {1, 1, 1}, Body::Kinematic);   // face at 2.4
  Collider& far = s.box("Far", {4, 3, 0}, {1, 1, 1});                     // corner 3.5 x 2.5: too far
  Collider& trig = s.capsule("Trig", {0, 2.8f, 0}, 0.5f, 2, 0, Body::None, true);  // reaches 2.3
  Collider& masked = s.sphere("Masked", {0, 0, 0}, 0.1f);
  masked.gameObject().setLayer(2);
  Collider& off = s.sphere("Off", {0, 0, 0}, 0.1f);
  off.setEnabled(false);
  (void)far;
  std::vector<Collider*> out;
  out.reserve(8);
  EXPECT_EQ(s.world.overlapSphere({0, 0, 0}, 2.6f, ~LayerMask::only(2), out), 3u);
  // The order is that of creation, not distance: the capsule is nearest at 2.3, yet comes last.
  EXPECT_EQ(out, (std::vector<Collider*>{&a, &b, &trig}));
  s.world.overlapSphere({0, 0, 0}, 2.6f, LayerMask::everything(), out, false);
  EXPECT_EQ(out, (std::vector<Collider*>{&a, &b, &masked}));
  // 2.45 lies between B's 2.4 and A's 2.5, so A drops out and B stays.
  s.world.overlapSphere({0, 0, 0}, 2.45f, LayerMask::everything(), out, false);
  EXPECT_EQ(out, (std::vector<Collider*>{&b, &masked}));
}

}  // namespace
}  // namespace pl::test
