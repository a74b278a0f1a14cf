#pragma once
// Sort-and-sweep along x: candidate pairs of colliders whose boxes overlap. The sorted order
// is kept from step to step, so an insertion sort finishes in about one pass; ties are
// broken by slot, so the pair order never depends on memory addresses.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/shape.h"

namespace pl {

struct BroadPair {
  uint32_t a, b;  // collider slots, a < b
};

class BroadPhase {
 public:
  void reserve(size_t slots);
  // boxes[i] is used when used[i] != 0. Appends every overlapping pair to out.
  void findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& used, std::vector<BroadPair>& out);

 private:
  std::vector<uint32_t> order_;  // used slots by increasing min.x
  std::vector<uint8_t> listed_;  // slot is in order_
};

}  // namespace pl
