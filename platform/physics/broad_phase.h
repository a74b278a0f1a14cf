#pragma once
// Sort-and-sweep: candidate pairs of colliders whose boxes overlap. The sorted orders are kept
// from step to step, so an insertion sort finishes in about one pass; ties are broken by slot,
// so the pair order never depends on memory addresses.
//
// Pairs come out in the order of a sweep along x (by the earlier box of the pair in x order,
// then the later), which the contact solver's results depend on. The sweep itself runs along
// x or z, whichever the boxes spread over more (a pitch is long in z, and along x nearly every
// box overlaps every other), and a sweep along z is put back into x order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/shape.h"

namespace pl {

struct BroadPair {
  uint32_t a, b;  // collider slots, a < b
};

class BroadPhase {
 public:
  void reserve(size_t slots);
  // boxes[i] is used when used[i] != 0. Appends every overlapping pair to out, but for pairs
  // of one group (group[i], when given: the body a collider belongs to, so that two static
  // colliders, or two parts of one body, are never paired).
  void findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& used, std::vector<BroadPair>& out,
                 std::span<const int32_t> group = {});

 private:
  void sweepX(const std::vector<Aabb>& boxes, std::span<const int32_t> group, std::vector<BroadPair>& out) const;
  void sweepZ(const std::vector<Aabb>& boxes, std::span<const int32_t> group, std::vector<BroadPair>& out);

  std::vector<uint32_t> order_;    // used slots by increasing min.x
  std::vector<uint32_t> orderZ_;   // the same slots by increasing min.z
  std::vector<uint32_t> rankX_;    // by slot: its place in order_
  std::vector<uint8_t> listed_;    // slot is in order_ and orderZ_
};

}  // namespace pl
