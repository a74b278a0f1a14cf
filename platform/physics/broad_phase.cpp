#include "platform/physics/broad_phase.h"

#include <algorithm>

namespace pl {

void BroadPhase::reserve(size_t slots) {
  order_.reserve(slots);
  listed_.reserve(slots);
}

void BroadPhase::findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& used,
                           std::vector<BroadPair>& out) {
  const uint32_t n = static_cast<uint32_t>(boxes.size());
  if (listed_.size() < n) listed_.resize(n, 0);
  // Drop slots that were freed, then add the new ones at the end for the sort to place.
  size_t w = 0;
  for (uint32_t s : order_) {
    if (s < n && used[s]) {
      order_[w++] = s;
    } else if (s < listed_.size()) {
      listed_[s] = 0;
    }
  }
  order_.resize(w);
  for (uint32_t s = 0; s < n; ++s)
    if (used[s] && !listed_[s]) {
      listed_[s] = 1;
      order_.push_back(s);
    }
  auto before = [&](uint32_t x, uint32_t y) {
    float bx = boxes[x].min.x, by = boxes[y].min.x;
    return bx < by || (bx == by && x < y);
  };
  for (size_t i = 1; i < order_.size(); ++i) {
    uint32_t s = order_[i];
    size_t j = i;
    while (j > 0 && before(s, order_[j - 1])) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = s;
  }
  for (size_t i = 0; i < order_.size(); ++i) {
    const Aabb& bi = boxes[order_[i]];
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const Aabb& bj = boxes[order_[j]];
      if (bj.min.x > bi.max.x) break;
      if (bi.min.y <= bj.max.y && bj.min.y <= bi.max.y && bi.min.z <= bj.max.z && bj.min.z <= bi.max.z) {
        uint32_t a = order_[i], b = order_[j];
        out.push_back(a < b ? BroadPair{a, b} : BroadPair{b, a});
      }
    }
  }
}

}  // namespace pl
