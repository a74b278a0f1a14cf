// What the scene passes build on the CPU: line ribbons on the pitch, particle billboards,
// and frame time statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/frame_stats.h"
#include "frontend/particle_emitter.h"
#include "frontend/ribbon.h"
#include "platform/core/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"

namespace pl::test {
namespace {

// Four points with one repeated leave two segments of two triangles, 2 × 6 = 12 vertices. The path
// runs along z, so a width of 0.2 puts the vertices at x = ±0.1, and the lift of 0.01 becomes
// their height.
TEST(Ribbons, LieFlatAlongThePathAtTheirWidth) {
  std::vector<RibbonVertex> out;
  const Vec4 yellow(1, 1, 0, 1);
  appendRibbon({Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 2)}, 0.2f, 0.01f, yellow, 0, out);
  ASSERT_EQ(out.size(), 12u) << "two segments, the repeated point skipped";
  for (const RibbonVertex& v : out) {
    EXPECT_NEAR(std::abs(v.position.x), 0.1f, 1e-5f);
    EXPECT_NEAR(v.position.y, 0.01f, 1e-6f);
    EXPECT_EQ(v.color, yellow);
  }
  EXPECT_NEAR(out.back().uv.x, 2.0f, 1e-5f) << "u runs along the line in world units";

  // A right-angle bend keeps the width across both legs (mitred corner, capped length).
  out.clear();
  // The mitred corner lies on the bisector of the 90° bend, at half the width divided by cos 45°:
  // 0.1 × √2, about 0.141 from the middle of the path.
  appendRibbon({Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1)}, 0.2f, 0, yellow, 0, out);
  ASSERT_EQ(out.size(), 12u);
  const Vec3 corner = out[2].position;  // the first segment's far edge point
  EXPECT_NEAR(glm::distance(corner, Vec3(0, 0, 1)), 0.1f * std::sqrt(2.0f), 1e-4f);

  struct Bad {
    const char* what;
    std::vector<Vec3> points;
    float width;
  };
  // Input that gives no usable ribbon must add no vertices at all, not a partial strip or one with
  // NaN positions.
  const Bad bad[] = {{"one point", {Vec3(0)}, 0.1f},
                     {"all the same point", {Vec3(1), Vec3(1), Vec3(1)}, 0.1f},
                     {"no width", {Vec3(0), Vec3(0, 0, 1)}, 0.0f},
                     {"width not a number", {Vec3(0), Vec3(0, 0, 1)}, std::nanf("")},
                     {"a point at infinity", {Vec3(0), Vec3(INFINITY, 0, 0)}, 0.1f}};
  for (const Bad& b : bad) {
    // appendRibbon adds to what is there, so the list is emptied before each case.
    out.clear();
    appendRibbon(b.points, b.width, 0, yellow, 0, out);
    EXPECT_TRUE(out.empty()) << b.what;
  }
}

// Effects are components: they live on objects of a real engine.
class Particles : public ::testing::Test {
 protected:
  // The object and its effect belong to the fixture's engine; the reference is good for as long as
  // they live there. The duration is set before play() starts the effect.
  ParticleEffect& effect(const char* kind, float duration = 1.0f) {
    GameObject& g = engine.createObject(kind);
    ParticleEffect& e = g.addComponent<ParticleEffect>(kind);
    e.duration = duration;
    e.loop = true;
    e.play();
    return e;
  }
  // Advances an effect's clock as the render system does each frame.
  void advance(float seconds) {
    // Adding a half rounds to the nearest whole frame. 0.3 s gives 18 frames, even if the float
    // product falls just short of 18 and would be cut to 17. Every effect in the engine moves on,
    // not just the latest.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.frame(1.0f / 60.0f);
  }
  // The greatest distance from the origin, or 0 for an empty list.
  static float reach(const std::vector<Particle>& ps, Vec3 origin) {
    float r = 0;
    for (const Particle& p : ps) r = std::max(r, glm::distance(p.position, origin));
    return r;
  }
  // Must stay declared above renders: members are initialised in order, and the render system is
  // added to this engine.
  Engine engine;
  RenderSystem& renders = engine.addSystem<RenderSystem>(engine);
};

TEST_F(Particles, EachKindDrawsSomethingAndStopsWhenStopped) {
  for (const char* kind : {"trail", "fire", "smoke", "coinburst", "explosion", "sparkle"}) {
    ParticleEffect& e = effect(kind);
    advance(0.3f);
    std::vector<Particle> out;
    emitParticles(e, Vec3(0), 1, nullptr, out);
    EXPECT_FALSE(out.empty()) << kind;
    for (const Particle& p : out) {
      EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.size)) << kind;
      EXPECT_GT(p.size, 0) << kind;
    }
    e.stop();
    // Emptied so that particles from the first call cannot decide the check that follows.
    out.clear();
    emitParticles(e, Vec3(0), 1, nullptr, out);
    EXPECT_TRUE(out.empty()) << kind;
  }
}

TEST_F(Particles, BurstsSpreadOutAndTheSameMomentDrawsTheSame) {
  ParticleEffect& boom = effect("explosion", 2.0f);
  std::vector<Particle> early, later, again;
  // The samples are taken 0.1 s and 0.7 s into the burst. The third call follows the second with
  // no frame between and the same arguments, so equal positions show that the particles depend on
  // the effect's clock and not on a running random state.
  advance(0.1f);
  emitParticles(boom, Vec3(0), 7, nullptr, early);
  advance(0.6f);
  emitParticles(boom, Vec3(0), 7, nullptr, later);
  emitParticles(boom, Vec3(0), 7, nullptr, again);
  EXPECT_GT(reach(later, Vec3(0)), 2 * reach(early, Vec3(0)));
  ASSERT_EQ(later.size(), again.size());
  for (size_t i = 0; i < later.size(); ++i) EXPECT_EQ(later[i].position, again[i].position);
  // Coins fly up and out, then fall back.
  ParticleEffect& coins = effect("coinburst", 1.0f);
  std::vector<Particle> rising, falling;
  // Sampled at 0.2 s and 0.8 s of a 1 s effect. The heights are summed, so an empty first sample
  // would fail the check that the sum is above zero.
  advance(0.2f);
  emitParticles(coins, Vec3(0), 1, nullptr, rising);
  advance(0.6f);
  emitParticles(coins, Vec3(0), 1, nullptr, falling);
  float upAt = 0, downAt = 0;
  for (const Particle& p : rising) upAt += p.position.y;
  for (const Particle& p : falling) downAt += p.position.y;
  EXPECT_GT(upAt, 0);
  EXPECT_LT(downAt, upAt);
}

TEST_F(Particles, ATrailFollowsWhereItsObjectHasBeen) {
  ParticleEffect& e = effect("trail");
  TrailHistory h;
  // The pushed points are 0.1 apart and end at z = 3.9. More are pushed than the history holds, so
  // the oldest drop out and index 0 is the newest.
  for (int i = 0; i < 40; ++i) h.push(Vec3(0, 0, i * 0.1f));
  h.push(Vec3(0, 0, 3.9f));  // standing still adds nothing
  EXPECT_EQ(h.count(), TrailHistory::kLength);
  EXPECT_EQ(h[0], Vec3(0, 0, 3.9f));
  std::vector<Particle> out;
  emitParticles(e, Vec3(0, 0, 3.9f), 1, &h, out);
  // One particle per remembered position. The oldest lies kLength - 1 steps of 0.1 behind the
  // newest, which the last check measures.
  ASSERT_EQ(out.size(), static_cast<size_t>(TrailHistory::kLength));
  // Newest first: the tail thins and fades behind the object.
  EXPECT_GT(out.front().size, out.back().size);
  EXPECT_GT(out.front().color.w, out.back().color.w);
  EXPECT_NEAR(out.back().position.z, 3.9f - 0.1f * (TrailHistory::kLength - 1), 1e-4f);
}

// Nearest rank picks a real sample and never blends two: of 100 samples the median is the 50th
// smallest, 50 ms, and p95 the 95th, 95 ms. The ends of the range give the smallest and largest,
// no samples give 0, and a single sample is its own p95.
TEST(FrameTimes, MedianAndNinetyFifthPercentileByNearestRank) {
  FrameStats none;
  EXPECT_EQ(none.median(), 0);
  FrameStats s;
  // Added from largest to smallest, so the results hold only if the samples are put in order
  // first.
  for (int i = 100; i >= 1; --i) s.add(i / 1000.0);  // 1 … 100 ms, in any order
  EXPECT_DOUBLE_EQ(s.median(), 0.050);
  EXPECT_DOUBLE_EQ(s.p95(), 0.095);
  EXPECT_DOUBLE_EQ(s.quantile(0), 0.001);
  EXPECT_DOUBLE_EQ(s.quantile(1), 0.100);
  FrameStats one;
  one.add(0.016);
  EXPECT_DOUBLE_EQ(one.p95(), 0.016);
}

}  // namespace
}  // namespace pl::test
