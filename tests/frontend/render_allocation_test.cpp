// Drawing a running scene allocates nothing once its buffers have grown to the scene.
#include <atomic>
#include <cstdlib>
#include <new>

#include "frontend/demo_scene.h"
#include "tests/frontend/window_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// AddressSanitizer brings its own operator new, which libraries linked to bind themselves to
// (the GL driver) mix with ours; the count is made in plain builds only.
#ifndef __SANITIZE_ADDRESS__
// GCC takes the replaced new and delete, seen together, for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace pl::test {
namespace {

using RenderAllocations = WindowTest;

TEST_F(RenderAllocations, ASteadySceneDrawsWithoutAllocating) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
  buildDemoScene(engine());
  for (int i = 0; i < 30; ++i) frameAndCapture();  // buffers grow to the scene
  long drawn = 0;
  for (int i = 0; i < 30; ++i) {
    frontEnd().pollEvents();
    engine().frame(1.0f / 60.0f);
    allocations = 0;
    counting = true;
    frontEnd().render();
    frontEnd().present();
    counting = false;
    drawn += allocations;
  }
  EXPECT_EQ(drawn, 0) << "allocations while drawing 30 frames";
  EXPECT_GT(frontEnd().sceneRenderer().counts().meshes, 50u) << "the scene was not drawn";
}

}  // namespace
}  // namespace pl::test
