#include "platform/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

// Keeps `order` sorted by the boxes' min along `axis`, ties by slot.
void insertionSort(std::vector<uint32_t>& order, const std::vector<Aabb>& boxes, int axis) {
  auto before = [&](uint32_t x, uint32_t y) {
    float bx = boxes[x].min[axis], by = boxes[y].min[axis];
    return bx < by || (bx == by && x < y);
  };
  for (size_t i = 1; i < order.size(); ++i) {
    uint32_t s = order[i];
    size_t j = i;
    while (j > 0 && before(s, order[j - 1])) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = s;
  }
}

// Every overlapping pair but those of one group, swept along Axis through `order` (sorted by
// the boxes' min along it), in that order.
template <int Axis>
void sweep(const std::vector<uint32_t>& order, const std::vector<Aabb>& boxes, std::span<const int32_t> group,
           std::vector<BroadPair>& out) {
  constexpr int u = Axis == 0 ? 1 : 0, v = Axis == 2 ? 1 : 2;  // the other two axes
  for (size_t i = 0; i < order.size(); ++i) {
    const Aabb& bi = boxes[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const Aabb& bj = boxes[order[j]];
      if (bj.min[Axis] > bi.max[Axis]) break;
      if (bi.min[u] <= bj.max[u] && bj.min[u] <= bi.max[u] && bi.min[v] <= bj.max[v] && bj.min[v] <= bi.max[v]) {
        uint32_t a = order[i], b = order[j];
        if (!group.empty() && group[a] == group[b]) continue;
        out.push_back(a < b ? BroadPair{a, b} : BroadPair{b, a});
      }
    }
  }
}

bool sound(const Aabb& b) {
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(b.min[k]) || !std::isfinite(b.max[k]) || b.min[k] > b.max[k]) return false;
  return true;
}

}  // namespace

void BroadPhase::reserve(size_t slots) {
  order_.reserve(slots);
  orderZ_.reserve(slots);
  rankX_.reserve(slots);
  listed_.reserve(slots);
}

void BroadPhase::findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& used,
                           std::vector<BroadPair>& out, std::span<const int32_t> group) {
  const uint32_t n = static_cast<uint32_t>(boxes.size());
  if (listed_.size() < n) listed_.resize(n, 0);
  if (rankX_.size() < n) rankX_.resize(n, 0);
  // Drop slots that were freed, then add the new ones at the end for the sorts to place.
  auto live = [&](uint32_t s) { return s < n && used[s]; };
  orderZ_.erase(std::remove_if(orderZ_.begin(), orderZ_.end(), [&](uint32_t s) { return !live(s); }), orderZ_.end());
  size_t w = 0;
  for (uint32_t s : order_) {
    if (live(s)) {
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
      orderZ_.push_back(s);
    }
  insertionSort(order_, boxes, 0);

  // The sweep axis: the one the boxes' lower corners spread over more (by their variance, so
  // that one far box does not decide it). A box that is not a plain finite box (never so in a
  // sound scene) keeps the sweep along x, whose handling of odd values the results were made
  // with.
  double sumX = 0, sumX2 = 0, sumZ = 0, sumZ2 = 0;
  for (uint32_t s : order_) {
    const Aabb& b = boxes[s];
    if (!sound(b)) return sweepX(boxes, group, out);
    sumX += b.min.x, sumX2 += double(b.min.x) * b.min.x;
    sumZ += b.min.z, sumZ2 += double(b.min.z) * b.min.z;
  }
  const double count = static_cast<double>(order_.size());
  if (count > 0 && sumZ2 - sumZ * sumZ / count > sumX2 - sumX * sumX / count) {
    sweepZ(boxes, group, out);
  } else {
    sweepX(boxes, group, out);
  }
}

void BroadPhase::sweepX(const std::vector<Aabb>& boxes, std::span<const int32_t> group,
                        std::vector<BroadPair>& out) const {
  sweep<0>(order_, boxes, group, out);
}

void BroadPhase::sweepZ(const std::vector<Aabb>& boxes, std::span<const int32_t> group,
                        std::vector<BroadPair>& out) {
  insertionSort(orderZ_, boxes, 2);
  for (uint32_t i = 0; i < order_.size(); ++i) rankX_[order_[i]] = i;
  const size_t first = out.size();
  sweep<2>(orderZ_, boxes, group, out);
  // Back into the order of a sweep along x: by the pair's earlier box in x order, then its later.
  auto key = [&](const BroadPair& p) {
    const uint32_t ra = rankX_[p.a], rb = rankX_[p.b];
    return ra < rb ? (uint64_t(ra) << 32) | rb : (uint64_t(rb) << 32) | ra;
  };
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [&](const BroadPair& x, const BroadPair& y) { return key(x) < key(y); });
}

}  // namespace pl
