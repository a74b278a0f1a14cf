#pragma once
// Counting with values that come from outside (the progress store, a script, a level file):
// a count that would pass the 32-bit limits stops at them instead of wrapping, which C++
// leaves undefined and which would turn a long-played save into a negative level or balance.
#include <cmath>
#include <cstdint>
#include <limits>

namespace pl {

constexpr int32_t saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

constexpr int32_t addSaturating(int32_t a, int32_t b) { return saturate(int64_t{a} + b); }

// A floating value as a 32-bit integer, truncated toward zero: NaN gives 0, beyond the
// limits gives the limit (a plain cast of 1e300 is undefined).
inline int32_t saturateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace pl
