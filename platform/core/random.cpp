/*
 * Expands a 64-bit seed into four words of state, then draws integers and floats from it; the
 * draws share that state, so their order matters for reproducing a run.
 */
#include "platform/core/random.h"

#include <utility>

namespace pl {

static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // The two outputs differ, so at most one is zero and the state is never all zero, where next()
  // would stick.
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

static inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Random::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, as the full int range overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift; the tiny bias is irrelevant for a game.
  uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // The top 24 bits fit a float exactly.
  float u = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);  // [0, 1]
  return min + (max - min) * u;
}

}  // namespace pl
