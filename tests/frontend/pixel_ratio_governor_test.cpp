// The page's drawing ratio: capped at 2, lowered while frames run long, raised again when
// they run on time, never below the floor, and a raise that fails waits longer next time.
#include "frontend/pixel_ratio_governor.h"

#include <gtest/gtest.h>

namespace {

using pl::PixelRatioGovernor;

// Feeds `seconds` of frames of `ms` each; the ratio after them.
double run(PixelRatioGovernor& g, double ms, double seconds) {
  for (double t = 0; t < seconds * 1000; t += ms) g.frame(ms);
  return g.ratio();
}

TEST(PixelRatioGovernor, StartsAtTheDevicesRatioCappedAtTwo) {
  for (const auto& [device, start] : {std::pair{1.0, 1.0}, {1.5, 1.5}, {2.0, 2.0}, {2.625, 2.0}, {3.0, 2.0}, {4.5, 2.0}}) {
    PixelRatioGovernor g;
    g.setDeviceRatio(device);
    EXPECT_EQ(g.ratio(), start) << device;
  }
}

TEST(PixelRatioGovernor, LongFramesLowerItStepByStepToTheFloorAndOnTimeFramesBringItBack) {
  PixelRatioGovernor g;
  g.setDeviceRatio(3);
  EXPECT_EQ(run(g, 16.7, 10), 2.0) << "on time at the cap stays there";
  EXPECT_EQ(run(g, 30, 1.05), 1.75) << "one slow second lowers one step";
  EXPECT_EQ(run(g, 30, 10), 1.5) << "further slow seconds stop at the floor";
  EXPECT_EQ(run(g, 19.5, 20), 1.5) << "frames neither slow nor on time change nothing";
  EXPECT_EQ(run(g, 16.7, 2.5), 1.5) << "a raise waits for seconds on time";
  EXPECT_EQ(run(g, 16.7, 1.5), 1.75);
  EXPECT_EQ(run(g, 16.7, 4), 2.0);
  EXPECT_EQ(run(g, 16.7, 30), 2.0) << "never past the cap";
}

TEST(PixelRatioGovernor, ADeviceWithLessThanTheFloorKeepsItsOwnRatio) {
  PixelRatioGovernor g;
  g.setDeviceRatio(1);
  EXPECT_EQ(run(g, 40, 10), 1.0);
}

TEST(PixelRatioGovernor, StallsAreNoFramesAndARaiseThatFailsWaitsTwiceAsLongNextTime) {
  PixelRatioGovernor g;
  g.setDeviceRatio(2);
  for (int i = 0; i < 20; ++i) g.frame(2000);  // a page hidden again and again
  EXPECT_EQ(g.ratio(), 2.0);
  EXPECT_EQ(run(g, 30, 1.05), 1.75);
  EXPECT_EQ(run(g, 16.7, 3.1), 2.0) << "raised after the first wait";
  EXPECT_EQ(run(g, 30, 1.05), 1.75) << "and lowered when the long frames came back";
  EXPECT_EQ(run(g, 16.7, 5), 1.75) << "the next try waits twice as long";
  EXPECT_EQ(run(g, 16.7, 1.2), 2.0);
}

}  // namespace
