// Drawing a running scene allocates nothing once its buffers have grown to the scene.
#include "bench/allocation_counter.h"
#include "frontend/demo_scene.h"
#include "tests/frontend/window_fixture.h"

namespace pl::test {
namespace {

using RenderAllocations = WindowTest;

TEST_F(RenderAllocations, ASteadySceneDrawsWithoutAllocating) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
  buildDemoScene(engine());
  for (int i = 0; i < 30; ++i) frameAndCapture();  // buffers grow to the scene
  long drawn = 0;
  for (int i = 0; i < 30; ++i) {
    frontEnd().pollEvents();
    engine().frame(1.0f / 60.0f);
    long before = g_allocations;
    frontEnd().render();
    frontEnd().present();
    drawn += g_allocations - before;
  }
  EXPECT_EQ(drawn, 0) << "allocations while drawing 30 frames";
  EXPECT_GT(frontEnd().sceneRenderer().counts().meshes, 50u) << "the scene was not drawn";
}

}  // namespace
}  // namespace pl::test
