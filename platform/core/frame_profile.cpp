/*
 * Sums up frame timings over a run: add folds each frame into a running sum and a per-phase
 * maximum, mean divides the sum, and report prints both. One table of member pointers drives all
 * three, so a phase is named in a single place.
 */
#include "platform/core/frame_profile.h"

#include <algorithm>
#include <cstdio>

namespace pl {

namespace {

// The phases in frame order, with the names the report prints.
struct Phase {
  const char* name;
  double FrameProfile::*field;
};
constexpr Phase kPhases[] = {
    {"fixed steps", &FrameProfile::fixedSteps}, {"physics", &FrameProfile::physics},
    {"callbacks", &FrameProfile::callbacks},    {"update", &FrameProfile::update},
    {"tweens", &FrameProfile::tweens},          {"animation", &FrameProfile::animation},
    {"late update", &FrameProfile::lateUpdate}, {"render data", &FrameProfile::renderData},
    {"destroy", &FrameProfile::destroy},        {"whole frame", &FrameProfile::total},
};

}  // namespace

void ProfileSummary::add(const FrameProfile& frame) {
  for (const Phase& p : kPhases) {
    sum_.*p.field += frame.*p.field;
    // Each phase keeps its own maximum, so the result can mix frames: update times of 5 and 2 with
    // physics times of 1 and 6 give 5 and 6.
    slowest_.*p.field = std::max(slowest_.*p.field, frame.*p.field);
  }
  sum_.steps += frame.steps;
  slowest_.steps = std::max(slowest_.steps, frame.steps);
  ++frames_;
}

FrameProfile ProfileSummary::mean() const {
  FrameProfile m;
  // No frames yet: all zeros instead of a division by zero.
  if (frames_ == 0) return m;
  for (const Phase& p : kPhases) m.*p.field = sum_.*p.field / static_cast<double>(frames_);
  // Whole-number division drops the fraction: 7 steps in 4 frames give 1.
  m.steps = static_cast<int>(sum_.steps / frames_);
  return m;
}

std::string ProfileSummary::report() const {
  std::string out;
  char line[128];
  std::snprintf(line, sizeof line, "frame profile: %ld frames, %d physics steps\n", frames_, sum_.steps);
  out += line;
  std::snprintf(line, sizeof line, "  %-12s %10s %10s\n", "phase", "mean ms", "worst ms");
  out += line;
  const FrameProfile m = mean();
  for (const Phase& p : kPhases) {
    std::snprintf(line, sizeof line, "  %-12s %10.4f %10.4f\n", p.name, m.*p.field, slowest_.*p.field);
    out += line;
  }
  return out;
}

}  // namespace pl
