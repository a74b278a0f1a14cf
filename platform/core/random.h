#pragma once
// The one seedable random generator of a run (xoshiro128**): a seed reproduces a run exactly,
// on every platform.
#include <cstdint>

namespace pl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t next();
  int range(int min, int max);          // [min, max); min when the range is empty
  float range(float min, float max);    // [min, max]; reversed ends are swapped
  float value() { return range(0.0f, 1.0f); }

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4] = {};
};

}  // namespace pl
