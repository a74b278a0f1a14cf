// What the engine's pools take up front so that a running level allocates nothing: the path
// buffers of the tweens a scene reserves, and the first blocks of a sequence size not used yet.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/core/behaviour.h"
#include "tests/platform/tween_fixture.h"

namespace pl::test {
namespace {

using FramePools = TweenScene;

TEST_F(FramePools, ReservedPathTweensStartAndRunWithoutAllocating) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
  GameObject& a = object("A", Vec3(5, 0, 0));
  GameObject& b = object("B", Vec3(0, 0, 5));
  const std::vector<Vec3> way = {Vec3(0), Vec3(1, 0, 0), Vec3(2, 1, 0), Vec3(3, 0, 0), Vec3(4, 0, 1),
                                 Vec3(3, 0, 2), Vec3(2, 0, 3), Vec3(1, 1, 2), Vec3(0, 0, 1)};
  // As a scene does when it loads: found through the engine, which then knows it for the frame.
  engine.system<TweenManager>()->reservePaths(2, way.size(), 10);
  engine.frame(kStep);  // the engine's own first-frame set-up
  const long before = g_allocations;
  // Two at once, twice over: the second pair lands on the buffers the first gave back.
  for (int round = 0; round < 2; ++round) {
    tween::path(a, way, 0.5f);
    tween::path(b, way, 0.5f);
    run(0.75f);
  }
  EXPECT_EQ(g_allocations - before, 0) << "allocations while starting and playing reserved path tweens";
  EXPECT_EQ(a.transform().position(), way.back()) << "the paths were played to their end";
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// A sequence whose frame is larger than any the engine's other tests start, so that its size
// is new to the pool.
pl::Sequence holdsALargeFrame(int* resumed) {
  std::array<volatile char, 600> scratch{};
  scratch[0] = 1;
  co_await pl::nextFrame();
  *resumed += scratch[0];
}

struct SequenceOwner : Behaviour {};

TEST(FramePoolsSequences, ASequenceOfASizeNotUsedBeforeStartsWithoutAllocatingOnceAnEngineRuns) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
  Engine engine;
  auto& owner = engine.createObject("Owner").addComponent<SequenceOwner>();
  engine.frame(0.02f);
  int resumed = 0;
  const long before = g_allocations;
  owner.startSequence(holdsALargeFrame(&resumed));
  engine.frame(0.02f);
  EXPECT_EQ(g_allocations - before, 0) << "the sequence's first block came from the heap";
  EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace pl::test
