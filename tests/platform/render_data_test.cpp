// Line renderers and particle effects as the game drives them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"

namespace pl {
namespace {

// Drives line renderers and particle effects through a real engine and checks what a game would
// read back from them. SetUp silences the console and empties the shared log, so messages found
// later come from the test itself. Adding a component to a live object lists it with the render
// system or starts it playing, and frame() then moves the effects forward, by 0.1 s unless told
// otherwise.
class RenderData : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
  }
  void frame(float dt = 0.1f) { engine.frame(dt); }
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this one calls into
  // it.
  RenderSystem& render = engine.addSystem<RenderSystem>(engine);
};

TEST_F(RenderData, LinePointsAsTheDrawnPathUsesThem) {
  GameObject& g = engine.createObject("Line");
  LineRenderer& lr = g.addComponent<LineRenderer>();
  ASSERT_EQ(render.lineRenderers().size(), 1u);
  std::vector<Vec3> path{{0, 0.025f, 0}, {0.3f, 0.025f, 0.2f}, {0.6f, 0.025f, 0.5f}};
  lr.setPositions(path);
  EXPECT_EQ(lr.positions(), path);
  // Lowering the count drops points from the far end and keeps the rest.
  lr.setPositionCount(2);
  EXPECT_EQ(lr.positions(), (std::vector<Vec3>{path[0], path[1]}));
  // Growing again adds points at the origin, to be set one by one.
  lr.setPositionCount(3);
  EXPECT_EQ(lr.position(2), Vec3(0, 0, 0));
  lr.setPosition(2, path[2]);
  EXPECT_EQ(lr.positions(), path);
  lr.setPositionCount(0);
  EXPECT_EQ(lr.positionCount(), 0);
}

TEST_F(RenderData, LineRejectsBadIndicesWithAMessage) {
  GameObject& g = engine.createObject("Line");
  LineRenderer& lr = g.addComponent<LineRenderer>();
  lr.setPositionCount(2);
  lr.setPosition(0, {1, 2, 3});
  // Each call is stored as a function so that one loop can run it and apply the same checks. The
  // last case also checks, inside its own call, that a bad read returns the zero vector.
  const struct {
    const char* what;
    std::function<void()> call;
    Err error;
  } cases[] = {
      {"negative count", [&] { lr.setPositionCount(-1); }, Err::LineBadCount},
      {"index past the end", [&] { lr.setPosition(2, {9, 9, 9}); }, Err::LineBadIndex},
      {"negative index", [&] { lr.setPosition(-1, {9, 9, 9}); }, Err::LineBadIndex},
      {"reading past the end", [&] { EXPECT_EQ(lr.position(5), Vec3(0, 0, 0)); }, Err::LineBadIndex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Three cases share LineBadIndex, so without clearing, an earlier case's message would satisfy
    // a later one.
    log::clearLines();
    c.call();
    EXPECT_TRUE(log::has(c.error));
    EXPECT_TRUE(log::contains("'Line'")) << "the message names the object";
    EXPECT_EQ(lr.positionCount(), 2);
    EXPECT_EQ(lr.position(0), Vec3(1, 2, 3));
  }
}

TEST_F(RenderData, LineKeepsRoomForALongPathInClones) {
  GameObject& g = engine.createObject("Line");
  LineRenderer& lr = g.addComponent<LineRenderer>();
  lr.width = 0.08f;
  lr.setPositions({{1, 0, 1}, {2, 0, 2}});
  GameObject& copy = engine.clone(g);
  LineRenderer& cl = *copy.getComponent<LineRenderer>();
  EXPECT_EQ(cl.positions(), lr.positions());
  EXPECT_EQ(cl.width, 0.08f);
  // Drawing a few hundred points must not reallocate in the frame loop.
  const Vec3* before = cl.positions().data();
  // Copying a vector need not copy its spare capacity, so an unchanged data address after growing
  // from 2 to 500 points shows that the clone has room of its own.
  cl.setPositionCount(500);
  EXPECT_EQ(cl.positions().data(), before);
  EXPECT_EQ(render.lineRenderers().size(), 2u);
}

TEST_F(RenderData, ParticleEffectsPlayForTheirDuration) {
  GameObject& g = engine.createObject("Burst");
  ParticleEffect& burst = g.addComponent<ParticleEffect>("coinburst");
  burst.duration = 0.5f;
  EXPECT_TRUE(burst.isPlaying()) << "plays when it becomes live";
  frame(0.3f);
  EXPECT_TRUE(burst.isPlaying());
  EXPECT_NEAR(burst.time(), 0.3f, 1e-5f);
  // 0.3 + 0.3 = 0.6 s, which passes the 0.5 s duration.
  frame(0.3f);
  EXPECT_FALSE(burst.isPlaying()) << "a one-shot ends after its duration";

  // Showing the object again plays it again from the start.
  g.setActive(false);
  g.setActive(true);
  EXPECT_TRUE(burst.isPlaying());
  EXPECT_EQ(burst.time(), 0);

  GameObject& t = engine.createObject("Trail");
  ParticleEffect& trail = t.addComponent<ParticleEffect>("trail");
  trail.loop = true;
  trail.duration = 0.25f;
  // A looping effect wraps round: 0.3 s into a 0.25 s loop leaves 0.05 s.
  frame(0.3f);
  EXPECT_TRUE(trail.isPlaying());
  EXPECT_NEAR(trail.time(), 0.05f, 1e-5f);
  trail.stop();
  frame(0.3f);
  EXPECT_FALSE(trail.isPlaying());
  EXPECT_NEAR(trail.time(), 0.05f, 1e-5f) << "a stopped effect holds still";
}

TEST_F(RenderData, ParticleEffectsRunOnScaledTime) {
  GameObject& g = engine.createObject("Fire");
  ParticleEffect& fire = g.addComponent<ParticleEffect>("fire");
  fire.playOnAwake = false;
  fire.loop = true;
  // The object was already live when the component was added, before playOnAwake was cleared.
  // Switching it off and on makes it live again under the new setting.
  g.setActive(false);
  g.setActive(true);
  EXPECT_FALSE(fire.isPlaying()) << "not set to play on awake";
  fire.play();
  engine.time().timeScale = 0;
  frame(0.2f);
  EXPECT_EQ(fire.time(), 0);
  engine.time().timeScale = 0.5f;
  // Half speed turns this 0.2 s frame into 0.1 s of effect time.
  frame(0.2f);
  EXPECT_NEAR(fire.time(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace pl
