// Camera rays through screen points, projections, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace pl {
namespace {

void expectVec(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Where a ray meets the ground plane y = 0.
Vec3 groundHit(const Ray& r) { return r.at(-r.origin.y / r.direction.y); }

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setScreenSize(540, 960);
    GameObject& g = engine.createObject("Camera");
    g.setTag("MainCamera");
    cam = &g.addComponent<Camera>();
    // Behind and above the pitch, looking down at it, as the follow camera does.
    g.transform().setPosition({0.2f, 1.6f, -2.5f});
    g.transform().lookAt({0, 0, 0.5f});
  }
  Engine engine;
  RenderSystem& render = engine.addSystem<RenderSystem>(engine);
  Camera* cam = nullptr;
};

TEST_F(CameraTest, RayThroughTheScreenPointOfAGroundPointHitsIt) {
  const Vec3 points[] = {{0, 0, 0.5f}, {0.3f, 0, 0.8f}, {-0.4f, 0, 1.5f}, {0.25f, 0, -0.5f}, {-0.6f, 0, 3}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
    Vec3 s = cam->worldToScreenPoint(p);
    EXPECT_GT(s.z, 0) << "in front of the camera";
    Ray r = cam->screenPointToRay(Vec2(s));
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    expectVec(groundHit(r), p, 1e-4f);
  }
  // The look-at point sits in the middle of the screen.
  Vec3 mid = cam->worldToScreenPoint({0, 0, 0.5f});
  EXPECT_NEAR(mid.x, 270, 1e-2f);
  EXPECT_NEAR(mid.y, 480, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsFromTheTopLeftWithYDown) {
  Vec3 centre = cam->worldToScreenPoint({0, 0, 0.5f});
  Vec3 right = cam->worldToScreenPoint({0.3f, 0, 0.5f});
  Vec3 farther = cam->worldToScreenPoint({0, 0, 2});
  EXPECT_GT(right.x, centre.x);
  EXPECT_LT(farther.y, centre.y) << "farther up the pitch is higher on screen";
  // A ray through the top-left corner leans left and up from the view axis.
  Ray corner = cam->screenPointToRay({0, 0});
  Vec3 local = glm::inverse(cam->transform().rotation()) * corner.direction;
  EXPECT_LT(local.x, 0);
  EXPECT_GT(local.y, 0);
  // The vertical field of view spans the screen height exactly.
  EXPECT_NEAR(std::atan2(local.y, local.z) * 2 * kRad2Deg, cam->fieldOfView, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 0.5f, 8}, {0.1f, -0.3f, 1}};
  for (const Vec3& p : points) {
    Vec3 s = cam->worldToScreenPoint(p);
    expectVec(cam->screenToWorldPoint(s), p, 1e-4f);
  }
  // Depth is the distance along the view axis.
  Vec3 ahead = cam->transform().position() + cam->transform().forward() * 4.0f;
  EXPECT_NEAR(cam->worldToScreenPoint(ahead).z, 4, 1e-4f);
  Vec3 behind = cam->transform().position() - cam->transform().forward() * 2.0f;
  EXPECT_NEAR(cam->worldToScreenPoint(behind).z, -2, 1e-4f);
}

TEST_F(CameraTest, MatricesAgreeWithScreenPointsAndClipDepth) {
  const Vec3 points[] = {{0, 0, 0}, {0.3f, 0.1f, 2}, {-1, 0, 5}};
  Mat4 vp = cam->viewProjection();
  for (const Vec3& p : points) {
    Vec4 clip = vp * Vec4(p, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    Vec3 s = cam->worldToScreenPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 1e-2f);
    EXPECT_NEAR((1 - ndc.y) * 0.5f * 960, s.y, 1e-2f);
    EXPECT_NEAR(clip.w, s.z, 1e-4f) << "w is the view depth";
  }
  // Clip depth runs from -1 on the near plane to +1 on the far plane.
  auto ndcZ = [&](float depth) {
    Vec4 c = vp * Vec4(cam->transform().position() + cam->transform().forward() * depth, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(cam->nearClip), -1, 1e-4f);
  EXPECT_NEAR(ndcZ(cam->farClip), 1, 1e-3f);
  // The view matrix ignores the camera's scale.
  Mat4 before = cam->view();
  cam->transform().setLocalScale({3, 3, 3});
  Vec4 a = before * Vec4(1, 2, 3, 1), b = cam->view() * Vec4(1, 2, 3, 1);
  expectVec(Vec3(a), Vec3(b), 1e-4f);
}

TEST_F(CameraTest, ALensShiftMovesThePictureAndEveryMappingAgrees) {
  const Vec3 look{0, 0, 0.5f};
  const Vec3 before = cam->worldToScreenPoint(look);
  cam->lensShift = Vec2(0.1f, -0.05f);  // a tenth of the width right, a twentieth of the height down
  const Vec3 after = cam->worldToScreenPoint(look);
  EXPECT_NEAR(after.x - before.x, 54, 1e-2f);
  EXPECT_NEAR(after.y - before.y, 48, 1e-2f);
  EXPECT_NEAR(after.z, before.z, 1e-5f) << "the camera did not move";
  const Vec3 points[] = {{0, 0, 0.5f}, {0.3f, 0, 0.8f}, {-0.6f, 0, 3}};
  const Mat4 vp = cam->viewProjection();
  for (const Vec3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
    const Vec3 s = cam->worldToScreenPoint(p);
    expectVec(groundHit(cam->screenPointToRay(Vec2(s))), p, 1e-4f);  // a touch lands where it is drawn
    expectVec(cam->screenToWorldPoint(s), p, 1e-4f);
    const Vec4 clip = vp * Vec4(p, 1);
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 540, s.x, 1e-2f) << "the renderer draws it there";
    EXPECT_NEAR((1 - clip.y / clip.w) * 0.5f * 960, s.y, 1e-2f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
  engine.setScreenSize(1000, 500);
  EXPECT_NEAR(cam->aspect(), 2, 1e-6f);
  Vec3 p{0.5f, 0, 1.5f};
  expectVec(groundHit(cam->screenPointToRay(Vec2(cam->worldToScreenPoint(p)))), p, 1e-4f);
  engine.setScreenSize(0, 0);
  EXPECT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainCamera) {
  GameObject& other = engine.createObject("Other");
  Camera& second = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam) << "tagged MainCamera wins";
  cam->gameObject().setTag("Untagged");
  EXPECT_EQ(Camera::main(), cam) << "else the first live camera";
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  other.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraWithoutRenderSystem, MainCameraIsFoundInTheScene) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = engine.createObject("A").addComponent<Camera>();
  GameObject& tagged = engine.createObject("B");
  tagged.setTag("MainCamera");
  Camera& b = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &b);
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(), &a);
}

}  // namespace
}  // namespace pl
