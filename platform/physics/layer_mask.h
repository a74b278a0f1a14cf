#pragma once
// Bit sets of object layers (0..31), for ray casts, overlap queries and the collision matrix.
#include <cstdint>
#include <initializer_list>

namespace pl {

struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask everything() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask none() { return LayerMask{0}; }
  static constexpr LayerMask only(int layer) {
    return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u};
  }
  static constexpr LayerMask of(std::initializer_list<int> layers) {
    LayerMask m{0};
    for (int l : layers) m.bits |= only(l).bits;
    return m;
  }
  // A layer outside 0..31 is in no mask.
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
  constexpr LayerMask operator~() const { return LayerMask{~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace pl
