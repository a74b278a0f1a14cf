/*
 * Turns a material's pattern name into its number by exact, case-sensitive comparison. Both "ball"
 * and "patches" give Ball, and a name that matches nothing gives None, just as an empty one does.
 */
#include "frontend/patterns.h"

namespace pl {

Pattern patternOf(std::string_view n) {
  if (n.empty()) return Pattern::None;
  if (n == "stripes") return Pattern::Stripes;
  if (n == "checker") return Pattern::Checker;
  if (n == "dots") return Pattern::Dots;
  if (n == "ball" || n == "patches") return Pattern::Ball;
  if (n == "net") return Pattern::Net;
  if (n == "crowd") return Pattern::Crowd;
  if (n == "hoops") return Pattern::Hoops;
  if (n == "vstripes") return Pattern::VStripes;
  if (n == "halves") return Pattern::Halves;
  if (n == "sash") return Pattern::Sash;
  if (n == "chevron") return Pattern::Chevron;
  if (n == "checks") return Pattern::Checks;
  return Pattern::None;
}

}  // namespace pl
