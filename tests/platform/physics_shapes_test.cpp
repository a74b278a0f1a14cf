// Shape geometry on its own: overlap tests, contact points and the broad phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "platform/core/random.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/narrow_phase.h"

namespace pl {
namespace {

WorldShape sphere(Vec3 c, float r) { return WorldShape::sphere(c, r); }
// Takes half extents and degrees, whereas a box collider's size is its full extent.
WorldShape box(Vec3 c, Vec3 half, Vec3 eulerDeg = Vec3(0.0f)) { return WorldShape::box(c, eulerToQuat(eulerDeg), half); }
WorldShape capsule(Vec3 a, Vec3 b, float r) { return WorldShape::capsule(a, b, r); }

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// The two functions must agree: a pair overlaps exactly when collide yields at least one contact
// point, and swapping the shapes changes neither answer.
TEST_P(ShapeOverlap, AgreesInBothOrdersAndWithContacts) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
  EXPECT_EQ(overlaps(c.b, c.a), c.overlap);
  ContactPoint pts[kMaxContactPoints];
  EXPECT_EQ(collide(c.a, c.b, pts) > 0, c.overlap);
}

// Touching counts as apart: unit spheres at distance 2 do not overlap. The sphere at (1.5, 1.5,
// 1.5) is sqrt(0.75) = 0.866 from the box's corner, within its radius of 1; with the box turned by
// 45 degrees the gap is more than 1.12. The capsule's axis passes the box edge at 0.2 * sqrt 2 =
// 0.283, between the radii 0.25 and 0.3. Beyond a capsule's end the distance runs to the end
// point: 0.5 is under 0.4 + 0.2, 0.7 is not.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresApart", sphere({0, 0, 0}, 1), sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SpheresCrossing", sphere({0, 0, 0}, 1), sphere({1.99f, 0, 0}, 1), true},
        OverlapCase{"SpheresTouchingOnly", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), false},
        OverlapCase{"SphereNearBoxCorner", sphere({1.5f, 1.5f, 1.5f}, 1), box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"SphereOffBoxCorner", sphere({1.5f, 1.5f, 1.5f}, 1), box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        OverlapCase{"SphereInsideBox", sphere({0.2f, 0, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
        // Their bounding boxes overlap but the turned box's edge falls short.
        OverlapCase{"TurnedBoxesCornerGap", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 2.3f}, {1, 1, 1}, {0, 45, 0}), false},
        OverlapCase{"TurnedBoxesCornerIn", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        OverlapCase{"BoxesEdgeToEdgeApart", box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}), box({2.5f, 1.5f, 0}, {1, 1, 1}, {0, 0, 45}),
                    false},
        OverlapCase{"CapsuleThroughBox", capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"CapsulePastBoxEdge", capsule({-3, 1.2f, 1.2f}, {3, 1.2f, 1.2f}, 0.25f), box({0, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"CapsuleGrazingBoxEdge", capsule({-3, 1.2f, 1.2f}, {3, 1.2f, 1.2f}, 0.3f), box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"CapsulesCrossed", capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), capsule({0, 0.3f, -1}, {0, 0.3f, 1}, 0.2f), true},
        OverlapCase{"CapsulesParallelApart", capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), capsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.2f),
                    false},
        OverlapCase{"SphereAtCapsuleEnd", sphere({1.5f, 0, 0}, 0.4f), capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), true},
        OverlapCase{"SphereBeyondCapsuleEnd", sphere({1.7f, 0, 0}, 0.4f), capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsShapes, BoxOnBoxFaceGivesFourCornersAtTheRightDepth) {
  WorldShape ground = box({0, -1, 0}, {5, 1, 5});
  // The crate's bottom is at 0.49 - 0.5 = -0.01 and the ground's top at 0, hence a depth of 0.01.
  // A contact point lies halfway between the two surfaces, at -0.005.
  WorldShape crate = box({0.3f, 0.49f, 0}, {0.5f, 0.5f, 0.5f}, {0, 30, 0});
  ContactPoint pts[kMaxContactPoints];
  int n = collide(ground, crate, pts);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(pts[i].normal.y, 1.0f, 1e-5f) << "from the ground up to the crate";
    EXPECT_NEAR(pts[i].depth, 0.01f, 1e-4f);
    EXPECT_NEAR(pts[i].point.y, -0.005f, 1e-4f);
    // No contact may lie outside the crate's footprint, whose corners are half a diagonal, 0.707,
    // from its centre at x 0.3 however it is turned about y.
    EXPECT_LE(glm::length(Vec3(pts[i].point.x - 0.3f, 0, pts[i].point.z)), 0.5f * std::sqrt(2.0f) + 1e-4f);
  }
  int m = collide(crate, ground, pts);
  ASSERT_EQ(m, 4);
  EXPECT_NEAR(pts[0].normal.y, -1.0f, 1e-5f) << "swapping the shapes flips the normal";
}

TEST(PhysicsShapes, SmallBoxOnABigOnesFaceIsClippedToItsOwnFace) {
  // The small box is the reference side here: its face clips the big box's face.
  WorldShape small = box({0, 0.19f, 0}, {0.2f, 0.2f, 0.2f});
  WorldShape big = box({0, -3, 0}, {3, 3, 3});
  ContactPoint pts[kMaxContactPoints];
  int n = collide(small, big, pts);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(pts[i].normal.y, -1.0f, 1e-5f);
    // The four points are the corners of the small face at 0.2, not of the big one at 3; the
    // absolute values leave their order open.
    EXPECT_NEAR(std::fabs(pts[i].point.x), 0.2f, 1e-4f);
    EXPECT_NEAR(std::fabs(pts[i].point.z), 0.2f, 1e-4f);
  }
}

TEST(PhysicsShapes, CrossedEdgesGiveOnePointBetweenThem) {
  WorldShape a = box({0, 0, 0}, {1, 1, 1}, {45, 0, 0});             // an edge along x on top, at y = sqrt 2
  WorldShape b = box({0, 2.8f, 0}, {1, 1, 1}, {0, 0, 45});           // an edge along z at the bottom
  ContactPoint pts[kMaxContactPoints];
  ASSERT_EQ(collide(a, b, pts), 1);
  // The lower box reaches up to 1.414 and the upper one down to 2.8 - 1.414 = 1.386. The
  // difference, 0.028, is the depth, and the point lies midway, at 1.4.
  float overlap = 2 * std::sqrt(2.0f) - 2.8f;
  EXPECT_NEAR(pts[0].depth, overlap, 1e-4f);
  EXPECT_NEAR(pts[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(pts[0].point.x, 0, 1e-4f);
  EXPECT_NEAR(pts[0].point.z, 0, 1e-4f);
  EXPECT_NEAR(pts[0].point.y, 1.4f, 1e-4f);
}

TEST(PhysicsShapes, SphereDeepInABoxLeavesThroughTheNearestFace) {
  WorldShape b = box({0, 0, 0}, {1, 1, 1});
  ContactPoint p;
  ASSERT_EQ(collide(b, sphere({0.2f, 0.7f, -0.1f}, 0.1f), &p), 1);
  EXPECT_NEAR(p.normal.y, 1.0f, 1e-6f);
  // The top face is 0.3 from the sphere's centre, the next nearest 0.8. To get out, the sphere
  // must cover that 0.3 plus its own radius of 0.1.
  EXPECT_NEAR(p.depth, 0.4f, 1e-5f);
}

TEST(PhysicsShapes, ClosestPointAndContainment) {
  WorldShape b = box({0, 0, 0}, {1, 1, 1}, {0, 90, 0});
  Vec3 q = b.closestPoint({3, 0.5f, -4});
  EXPECT_NEAR(q.x, 1, 1e-5f);
  EXPECT_NEAR(q.y, 0.5f, 1e-5f);
  EXPECT_NEAR(q.z, -1, 1e-5f);
  WorldShape c = capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
  EXPECT_TRUE(c.contains({0, 1.4f, 0}));
  // The nearest point of the axis is its end at y 1, sqrt(0.16 + 0.16) = 0.566 away and so beyond
  // the radius of 0.5, although a height of 1.4 alone would fit.
  EXPECT_FALSE(c.contains({0.4f, 1.4f, 0}));
  Vec3 onCap = c.closestPoint({0, 5, 0});
  EXPECT_NEAR(onCap.y, 1.5f, 1e-5f);
}

// The pairs come out in the order of a sweep along x (the contact solver's results depend on
// it), whichever axis the boxes spread along; pairs within one group never come out.
TEST(PhysicsShapes, BroadPhaseFindsExactlyTheOverlappingBoxesAsTheyMoveInSweepOrder) {
  Random rng(7);
  const int n = 120;
  std::vector<Aabb> boxes(n);
  std::vector<uint8_t> used(n, 1);
  std::vector<int32_t> group(n);
  for (int i = 0; i < n; ++i) group[i] = i % 5 == 0 ? -1 : i % 3 == 0 ? i / 30 : i;  // static, shared, own
  // One instance serves all rounds, so whatever it keeps from one round must cope with boxes that
  // jump, tie or drop out in the next.
  BroadPhase bp;
  std::vector<BroadPair> pairs;
  for (int round = 0; round < 16; ++round) {
    // Two rounds run without groups, then two with, while the spread alternates, so each spread is
    // tried both ways.
    const bool grouped = round % 4 >= 2;
    const Vec3 spread = round % 2 ? Vec3(2, 1, 0.5f) : Vec3(0.5f, 1, 4);  // long along x, then along z
    for (int i = 0; i < n; ++i) {
      Vec3 c(rng.range(-5.0f, 5.0f), rng.range(-1.0f, 1.0f), rng.range(-5.0f, 5.0f));
      Vec3 h(rng.range(0.05f, 0.8f), rng.range(0.05f, 0.8f), rng.range(0.05f, 0.8f));
      boxes[i] = {c * spread - h, c * spread + h};
    }
    // Whole boxes are copied, so slots 0 and 1 share a minimum x and only the slot number can
    // order them. The last copy is 117 to 116, inside the array.
    for (int i = 0; round > 0 && i < n; i += 4) boxes[i] = boxes[i + 1];  // exact ties
    for (int i = 0; i < n; ++i) used[i] = (i + round) % 7 != 0;
    pairs.clear();
    bp.findPairs(boxes, used, pairs, grouped ? std::span<const int32_t>(group) : std::span<const int32_t>());
    std::vector<std::pair<uint32_t, uint32_t>> got, want;
    for (auto& p : pairs) {
      ASSERT_LT(p.a, p.b);
      got.emplace_back(p.a, p.b);
    }
    // By brute force: the used slots in x order (ties by slot), every overlapping pair taken
    // from its earlier box in that order.
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < n; ++i)
      if (used[i]) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
      return boxes[x].min.x < boxes[y].min.x || (boxes[x].min.x == boxes[y].min.x && x < y);
    });
    for (size_t i = 0; i < order.size(); ++i)
      for (size_t j = i + 1; j < order.size(); ++j) {
        const uint32_t a = order[i], b = order[j];
        if (grouped && group[a] == group[b]) continue;
        // A pair is written low slot first but stands where the sweep meets it: if slot 9 starts
        // before slot 4, the pair (4, 9) is listed at 9's turn. The comparison below checks that
        // order too, not just the set.
        if (boxes[a].overlaps(boxes[b])) want.emplace_back(std::min(a, b), std::max(a, b));
      }
    EXPECT_EQ(got, want) << "round " << round;
  }
}

}  // namespace
}  // namespace pl
