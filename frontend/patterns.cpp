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
  return Pattern::None;
}

}  // namespace pl
