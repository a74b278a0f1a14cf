// The slot pool behind every handle: reuse, generations, and the slot held back for "none".
#include <gtest/gtest.h>

#include "platform/core/slot_pool.h"

namespace {

TEST(CoreSlotPool, ReusesTheLastFreedSlotAndMovesItsGenerationOn) {
  pl::SlotPool pool;
  const uint32_t a = pool.take(), b = pool.take(), c = pool.take();
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
  EXPECT_EQ(c, 2u);
  // Read while b is held, since releasing moves the generation on; this pair stands for an old
  // handle in the checks below.
  const uint32_t genB = pool.generation(b);
  EXPECT_TRUE(pool.live(b, genB));
  pool.release(a);
  pool.release(b);
  pool.release(b);  // twice: harmless, freed once
  EXPECT_FALSE(pool.live(b, genB)) << "an id from before reads dead";
  EXPECT_EQ(pool.liveCount(), 1u);
  EXPECT_EQ(pool.freeCount(), 2u);
  EXPECT_EQ(pool.take(), b) << "the last freed first";
  EXPECT_FALSE(pool.live(b, genB)) << "nor does it reach the slot's next holder";
  EXPECT_TRUE(pool.live(b, pool.generation(b)));
  EXPECT_EQ(pool.take(), a);
  EXPECT_EQ(pool.take(), 3u) << "a new slot once none is free";
  EXPECT_FALSE(pool.live(99, 1)) << "an index never handed out";
  // One flag per slot: 0 and 1 are taken again, 2 was held throughout and 3 is new.
  EXPECT_EQ(pool.liveFlags(), (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST(CoreSlotPool, HoldingZeroBackKeepsZeroMeaningNone) {
  pl::SlotPool pool(pl::SlotPool::kHoldZero);
  EXPECT_EQ(pool.take(), 1u);
  EXPECT_FALSE(pool.live(0, pool.generation(0)));
  EXPECT_FALSE(pool.live(0, 0)) << "a zeroed id";
  EXPECT_EQ(pool.liveCount(), 1u);
  // Slot 0 is not on loan, so releasing it must leave the pool unchanged; if it joined the free
  // list, the next take would return 0, the index of a zeroed id.
  pool.release(0);
  EXPECT_EQ(pool.take(), 2u) << "slot 0 is never freed into use";
}

}  // namespace
