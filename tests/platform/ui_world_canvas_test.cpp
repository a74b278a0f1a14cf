// Between the world and the HUD: world points through a camera onto a canvas and back, and
// a 3D object moved into the HUD where the player saw it.
#include "platform/render/camera.h"
#include "platform/ui/world_canvas.h"
#include "tests/platform/ui_fixture.h"

namespace pl::test {
namespace {

class WorldCanvas : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    GameObject& g = engine.createObject("Camera");
    camera = &g.addComponent<Camera>();
    // Behind and above the pitch, looking down at it, as the follow camera does.
    g.transform().setPosition({0.2f, 1.6f, -2.5f});
    g.transform().lookAt({0, 0, 0.5f});
  }
  Camera* camera = nullptr;
};

TEST_F(WorldCanvas, WorldPointsMapToCanvasUnitsAndBackOnScreensOfSeveralShapes) {
  const Vec2 screens[] = {{540, 960}, {1080, 2340}, {960, 540}};
  const Vec3 points[] = {{0, 0, 0.5f}, {0.3f, 0.0265f, 0.8f}, {-0.4f, 0.5f, 1.5f}};
  for (Vec2 screen : screens) {
    engine.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (const Vec3& p : points) {
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << p.x << ", " << p.y << ", " << p.z);
      CanvasPoint at = worldToCanvas(*camera, *canvas, p);
      ASSERT_TRUE(at.inFront());
      Vec3 px = camera->worldToScreenPoint(p);
      EXPECT_NEAR(at.point.x * canvas->scaleFactor(), px.x, 1e-2f);
      EXPECT_NEAR(at.point.y * canvas->scaleFactor(), px.y, 1e-2f);
      EXPECT_LT(distance(canvasToWorld(*camera, *canvas, at.point, at.depth), p), 1e-4f);
    }
  }
  EXPECT_FALSE(worldToCanvas(*camera, *canvas, {0.2f, 1.6f, -5}).inFront()) << "behind the camera";
}

TEST_F(WorldCanvas, AMarkerAnchoredTopLeftAtTheCanvasPointCoversTheWorldPointOnScreen) {
  UiElement& marker = element("Marker", nullptr, Vec2(0, 0), Vec2(0, 0), Vec2(40, 40));
  marker.setPivot(Vec2(0.5f, 0.5f));
  const Vec3 player(0.3f, 0, 0.8f);
  marker.setAnchoredPosition(worldToCanvas(*camera, *canvas, player).point);
  frame();
  Vec3 px = camera->worldToScreenPoint(player);
  EXPECT_LT(glm::distance(marker.screenRect().center(), Vec2(px)), 1e-2f);
}

TEST_F(WorldCanvas, MovingACoinIntoTheHudKeepsItWhereItShowed) {
  // The coin counter's parent sits at the top right; the canvas object itself is off the
  // origin, so canvas points and world positions differ.
  canvasObj->transform().setPosition({1000, 0, 0});
  UiElement& counter = element("CoinInitialParent", nullptr, Vec2(1, 0), Vec2(-120, 80), Vec2(100, 100));
  GameObject& coin = engine.createObject("Coin");
  const Vec3 onPitch(-0.2f, 0.0265f, 1.2f);
  coin.transform().setPosition(onPitch);
  frame();
  const Vec2 seen = worldToCanvas(*camera, *canvas, onPitch).point;

  CanvasPoint at = moveIntoCanvas(coin.transform(), counter.transform(), *camera);
  EXPECT_EQ(coin.transform().parent(), &counter.transform());
  EXPECT_LT(glm::distance(at.point, seen), 1e-3f);
  EXPECT_LT(glm::distance(canvasPointOf(*canvas, coin.transform()), seen), 1e-2f) << "not at the corner";
  // It then flies to the counter: a move of its local position to zero ends on the counter's
  // pivot (its top-right corner here).
  coin.transform().setLocalPosition(Vec3(0));
  EXPECT_LT(glm::distance(canvasPointOf(*canvas, coin.transform()), Vec2(1080 - 120, 80)), 1e-2f);
  EXPECT_LT(glm::distance(canvasPointOf(*canvas, coin.transform()), counter.canvasRect().min + Vec2(100, 0)), 1e-2f);

  GameObject& loose = engine.createObject("Loose");
  GameObject& coin2 = engine.createObject("Coin2");
  log::clearLines();
  moveIntoCanvas(coin2.transform(), loose.transform(), *camera);
  EXPECT_TRUE(log::has(Err::NotUnderCanvas));
  EXPECT_EQ(coin2.transform().parent(), &loose.transform());
}

}  // namespace
}  // namespace pl::test
