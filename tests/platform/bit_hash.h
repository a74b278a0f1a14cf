#pragma once
// FNV-1a over the bits of numbers, so that any difference at all in a run shows in its hash:
// the tests that pin a run, or hold two engines' runs to each other, reduce them with it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/math.h"

namespace pl::test {

struct BitHash {
  uint64_t value = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  void add(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same result
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    bytes(&u, sizeof u);
  }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(const Quat& q) {
    add(q.x);
    add(q.y);
    add(q.z);
    add(q.w);
  }
  void add(uint64_t n) { bytes(&n, sizeof n); }
  void add(const std::string& s) { bytes(s.data(), s.size()); }
};

}  // namespace pl::test
