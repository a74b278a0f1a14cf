// Visibility notifications from the main camera's view, and the render system's lists.
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace pl {
namespace {

// Checks when objects are told that they entered or left the main camera's view, and how the
// render system keeps its lists while objects come and go. The fixture puts a camera at the
// origin, thing() places objects with a renderer around it, and frame() runs the visibility pass,
// which calls the handlers of behaviours on the same object. Moving an object has no effect on the
// counts until the next frame. The last tests check the frustum and bounds arithmetic directly,
// without an engine.
struct Watcher final : Behaviour {
  int visible = 0, invisible = 0;
  void onBecameVisible() override { ++visible; }
  void onBecameInvisible() override { ++invisible; }
};

// Shows and hides a body part, the way team players and opponents do.
struct BodyToggle final : Behaviour {
  // A handle tests false once its object is destroyed, so both handlers check it before use.
  Handle<GameObject> body;
  void onBecameVisible() override {
    if (body) body->setActive(true);
  }
  void onBecameInvisible() override {
    if (body) body->setActive(false);
  }
};

class Visibility : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setScreenSize(540, 960);
    GameObject& c = engine.createObject("Camera");
    c.setTag("MainCamera");
    cam = &c.addComponent<Camera>();  // at the origin, looking along +z
    // Brings the far plane close enough for a test to put an object beyond it, at z = 150.
    cam->farClip = 100;
  }
  GameObject& thing(const char* name, Vec3 pos, PrimitiveKind kind = PrimitiveKind::Box) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(pos);
    g.addComponent<MeshRenderer>(kind);
    return g;
  }
  void frame() { engine.frame(1.0f / 60.0f); }

  Engine engine;
  RenderSystem& render = engine.addSystem<RenderSystem>(engine);
  Camera* cam = nullptr;
};

TEST_F(Visibility, NotificationsComeOncePerChange) {
  GameObject& g = thing("Marker", {0, 0, 5});
  Watcher& w = g.addComponent<Watcher>();
  // The counts are running totals, not counts per step. In the last two steps the box's lower edge
  // is at 3.3 - 0.5 = 2.8, inside the half height of 2.887, and then at 3.8 - 0.5 = 3.3, outside
  // it.
  const struct {
    const char* what;
    Vec3 pos;
    int visible, invisible;
  } steps[] = {
      {"in view", {0, 0, 5}, 1, 0},
      {"still in view", {0.5f, 0, 6}, 1, 0},
      {"behind the camera", {0, 0, -5}, 1, 1},
      {"far to the side", {100, 0, 5}, 1, 1},
      {"beyond the far plane", {0, 0, 150}, 1, 1},
      {"back in view", {0, 0, 20}, 2, 1},
      {"poking in from just beside the view", {0, 3.3f, 5}, 2, 1},
      {"just outside", {0, 3.8f, 5}, 2, 2},
  };
  // At depth 5 the view's half height is 5·tan(30°) ≈ 2.887; the box reaches 0.5 below its centre.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    g.transform().setPosition(s.pos);
    frame();
    // The second frame changes nothing, so a notice sent per frame instead of per change would
    // push the totals too high.
    frame();
    EXPECT_EQ(w.visible, s.visible);
    EXPECT_EQ(w.invisible, s.invisible);
    // Notices alternate, starting with visible, so the object is in view exactly when visible is
    // one ahead: 2 and 1 means seen, 1 and 1 means not.
    EXPECT_EQ(g.getComponent<MeshRenderer>()->isVisible(), s.visible > s.invisible);
  }
}

TEST_F(Visibility, DisabledBehavioursAreToldToo) {
  GameObject& g = thing("Marker", {0, 0, 5});
  Watcher& w = g.addComponent<Watcher>();
  w.setEnabled(false);
  frame();
  EXPECT_EQ(w.visible, 1);
}

TEST_F(Visibility, RendererSwitchedOffReadsInvisibleWithoutNotice) {
  GameObject& g = thing("Marker", {0, 0, 5});
  Watcher& w = g.addComponent<Watcher>();
  MeshRenderer& r = *g.getComponent<MeshRenderer>();
  frame();
  r.setEnabled(false);
  // Switching off forgets the visible state without calling onBecameInvisible. That is why the
  // later sighting counts as a second one although invisible is still 0.
  frame();
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(w.invisible, 0);
  r.setEnabled(true);
  frame();
  EXPECT_EQ(w.visible, 2) << "switched back on in view is a new sighting";
}

TEST_F(Visibility, WithoutACameraNothingIsVisible) {
  GameObject& g = thing("Marker", {0, 0, 5});
  Watcher& w = g.addComponent<Watcher>();
  frame();
  cam->gameObject().setActive(false);
  // Losing the camera does send the notice, unlike switching off the renderer itself.
  frame();
  EXPECT_EQ(w.invisible, 1);
  EXPECT_FALSE(g.getComponent<MeshRenderer>()->isVisible());
}

TEST_F(Visibility, BoundsFollowScaleAndCustomBoxes) {
  // A thin plane far to the side, scaled wide enough to reach into the view.
  GameObject& g = thing("Pitch", {6, 0, 5}, PrimitiveKind::Plane);
  Watcher& w = g.addComponent<Watcher>();
  frame();
  EXPECT_EQ(w.visible, 0);
  // At depth 5 the view's half width is 2.887 · 540 / 960 ≈ 1.62, so the plane centred at x = 6
  // starts outside. The scale widens it twelve times about its centre, which brings its near edge
  // into view.
  g.transform().setLocalScale({12, 1, 1});
  frame();
  EXPECT_EQ(w.visible, 1);
  // A bounds-only renderer (no picture) with its own box.
  GameObject& proxy = thing("Proxy", {0, 0, -3}, PrimitiveKind::None);
  Watcher& pw = proxy.addComponent<Watcher>();
  // Local bounds move with the object: z = -3 + 5 = 2, in front of the camera although the object
  // itself is behind it.
  proxy.getComponent<MeshRenderer>()->setLocalBounds(Bounds{{0, 0, 5}, {0.1f, 0.1f, 0.1f}});
  frame();
  EXPECT_EQ(pw.visible, 1);
}

TEST_F(Visibility, HandlersMayShowAndHideRenderersDuringThePass) {
  // A player: its root holds a picture-less visibility volume, its body the mesh.
  GameObject& player = thing("Player 1", {0, 0, 5}, PrimitiveKind::None);
  GameObject& body = engine.createObject("Body", &player.transform());
  body.addComponent<MeshRenderer>(PrimitiveKind::Capsule);
  Watcher& bodyWatch = body.addComponent<Watcher>();
  // Hidden before the first frame, so the body's watcher has nothing to count until the player's
  // handler shows it.
  body.setActive(false);
  player.addComponent<BodyToggle>().body = &body;
  // Another object that hides itself when seen, in the middle of the same walk.
  GameObject& shy = thing("Shy", {0, 0, 6});
  struct Hide final : Behaviour {
    // Takes its own renderer out of the list while the visibility pass is still walking it.
    void onBecameVisible() override { gameObject().setActive(false); }
  };
  shy.addComponent<Hide>();
  GameObject& after = thing("After", {0, 0, 7});
  Watcher& afterWatch = after.addComponent<Watcher>();

  frame();
  EXPECT_TRUE(body.activeSelf());
  EXPECT_FALSE(shy.activeSelf());
  EXPECT_EQ(afterWatch.visible, 1) << "a renderer leaving mid-walk does not skip the next one";
  EXPECT_EQ(bodyWatch.visible, 0) << "a renderer shown during the walk is tested next frame";
  frame();
  EXPECT_EQ(bodyWatch.visible, 1);
  for (MeshRenderer* r : render.meshRenderers()) EXPECT_NE(r, nullptr);
  // Shy's renderer has left the list, and no empty slot may remain in its place.
  EXPECT_EQ(render.meshRenderers().size(), 3u);  // the player's, its body's, After's

  // Only the body is hidden when the player leaves the view. The root stays active with its own
  // volume, so it can still be seen again and bring the body back.
  player.transform().setPosition({0, 0, -5});
  frame();
  EXPECT_FALSE(body.activeSelf());
  player.transform().setPosition({0, 0, 5});
  frame();
  EXPECT_TRUE(body.activeSelf());
}

// Only a renderer whose object has a behaviour is tested: one that gains a behaviour in view
// hears of it at the next pass, as if it had just come into sight.
TEST_F(Visibility, ARendererWithNobodyToTellIsSkippedUntilABehaviourJoins) {
  GameObject& wall = thing("Stand", {0, 0, 5});
  frame();
  EXPECT_FALSE(wall.getComponent<MeshRenderer>()->isVisible());
  Watcher& w = wall.addComponent<Watcher>();
  frame();
  EXPECT_EQ(w.visible, 1);
  EXPECT_TRUE(wall.getComponent<MeshRenderer>()->isVisible());
  wall.transform().setPosition({0, 0, -5});
  frame();
  EXPECT_EQ(w.invisible, 1);
}

TEST_F(Visibility, ListsKeepOrderAndAdoptWhatIsAlreadyLive) {
  // A separate engine is needed because the fixture's already has a render system, and here the
  // scene must exist first.
  Engine bare;
  GameObject& c = bare.createObject("Cam");
  c.addComponent<Camera>();
  GameObject& a = bare.createObject("A");
  a.addComponent<MeshRenderer>();
  GameObject& b = bare.createObject("B");
  b.addComponent<MeshRenderer>();
  GameObject& d = bare.createObject("D");
  d.addComponent<MeshRenderer>();
  RenderSystem& rs = bare.addSystem<RenderSystem>(bare);  // made after the scene
  EXPECT_EQ(rs.cameras().size(), 1u);
  ASSERT_EQ(rs.meshRenderers().size(), 3u);
  b.setActive(false);
  ASSERT_EQ(rs.meshRenderers().size(), 2u);
  EXPECT_EQ(&rs.meshRenderers()[0]->gameObject(), &a);
  EXPECT_EQ(&rs.meshRenderers()[1]->gameObject(), &d);
  // A renderer that returns joins at the end: the list goes from A, D to A, D, B, and then to D, B
  // once A is destroyed.
  b.setActive(true);
  bare.destroy(a);
  bare.frame(0.016f);
  ASSERT_EQ(rs.meshRenderers().size(), 2u);
  EXPECT_EQ(&rs.meshRenderers()[0]->gameObject(), &d);
}

TEST(Frustum, BoxesAgainstAView) {
  // The camera is at the origin without rotation, so its view matrix is the identity and the
  // projection alone serves as the view-projection.
  Mat4 proj = glm::perspectiveLH_NO(90 * kDeg2Rad, 1.0f, 1.0f, 10.0f);
  Frustum f = Frustum::fromViewProjection(proj);  // camera at the origin looking along +z
  // Near is 1 and far is 10. A box at z = 0.5 reaches 0.6 with extent 0.1 and misses the near
  // plane, but reaches 1.1 with extent 0.6. Sideways, 6.2 - 0.5 = 5.7 exceeds even the box's
  // greatest depth of 5.5, while 5.4 - 0.5 = 4.9 lies within.
  const struct {
    Bounds box;
    bool inside;
  } cases[] = {
      {{{0, 0, 5}, {0.1f, 0.1f, 0.1f}}, true},
      {{{0, 0, 0.5f}, {0.1f, 0.1f, 0.1f}}, false},  // before the near plane
      {{{0, 0, 0.5f}, {0.1f, 0.1f, 0.6f}}, true},   // reaching past it
      {{{0, 0, 11}, {0.5f, 0.5f, 0.5f}}, false},    // beyond the far plane
      {{{6.2f, 0, 5}, {0.5f, 0.5f, 0.5f}}, false},  // 45° half-angle: x ≤ z inside
      {{{5.4f, 0, 5}, {0.5f, 0.5f, 0.5f}}, true},
      {{{0, -6.2f, 5}, {0.5f, 0.5f, 0.5f}}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.intersects(c.box), c.inside) << c.box.center.x << " " << c.box.center.y << " " << c.box.center.z;
  EXPECT_TRUE(f.contains({0, 0, 5}));
  EXPECT_FALSE(f.contains({0, 0, -5}));
}

TEST(BoundsMath, TransformedBoxHoldsTheRotatedBox) {
  Bounds b{{1, 0, 0}, {1, 0.5f, 0.25f}};
  // The right-hand factor applies first: the turn about y takes the centre (1, 0, 0) to (0, 0,
  // -1), then the move lifts it to (0, 2, -1). The quarter turn also swaps the x and z extents,
  // from 1 and 0.25 to 0.25 and 1.
  Mat4 m = glm::translate(Mat4(1), Vec3(0, 2, 0)) * glm::mat4_cast(eulerToQuat({0, 90, 0}));
  Bounds t = b.transformed(m);
  EXPECT_NEAR(t.center.x, 0, 1e-5f);
  EXPECT_NEAR(t.center.y, 2, 1e-5f);
  EXPECT_NEAR(t.center.z, -1, 1e-5f);
  EXPECT_NEAR(t.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(t.extents.z, 1, 1e-5f);
  // Offsets from the centre are 0.2, 0.4 and 0.9, within extents 0.25, 0.5 and 1. The next point
  // is 0.3 away in x, just too far.
  EXPECT_TRUE(t.contains({0.2f, 2.4f, -1.9f}));
  EXPECT_FALSE(t.contains({0.3f, 2, -1}));
}

}  // namespace
}  // namespace pl
