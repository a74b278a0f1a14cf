// The frame profile: every phase of a frame timed, the physics steps counted, a summary over
// the frames that the programs print with --profile.
#include <gtest/gtest.h>

#include "tests/platform/core_recorder.h"

namespace {

TEST(CoreProfile, EveryPhaseIsTimedAndTheSummaryCoversEveryFrame) {
  pl::Engine e;
  e.frame(0.045f);  // two physics steps
  const pl::FrameProfile& p = e.profile();
  EXPECT_EQ(p.steps, 2);
  const double phases[] = {p.fixedSteps, p.physics, p.callbacks, p.update,     p.tweens,
                           p.animation,  p.lateUpdate, p.renderData, p.destroy};
  double sum = 0;
  for (double ms : phases) {
    EXPECT_GE(ms, 0.0);
    sum += ms;
  }
  EXPECT_LE(sum, p.total + 1e-6) << "the phases are parts of the frame";
  e.frame(0.02f);
  EXPECT_EQ(e.profile().steps, 1) << "each frame starts from zero";

  const pl::ProfileSummary& summary = e.profileSummary();
  EXPECT_EQ(summary.frames(), 2);
  EXPECT_EQ(summary.slowest().steps, 2);
  const std::string report = summary.report();
  for (const char* phase : {"fixed steps", "physics", "callbacks", "update", "tweens", "animation", "late update",
                            "render data", "whole frame"})
    EXPECT_NE(report.find(phase), std::string::npos) << phase;
  EXPECT_NE(report.find("2 frames, 3 physics steps"), std::string::npos) << report;
}

}  // namespace
