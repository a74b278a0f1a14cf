/*
 * Packs each overlapping pair into one 64-bit key, then merges last step's sorted keys with this
 * step's to report changes. Each step runs beginStep, add for every overlap, then endStep, which
 * swaps the two lists.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>

namespace pl {

void TriggerPairs::reserve(size_t pairs) {
  current_.reserve(pairs);
  next_.reserve(pairs);
}

// Slots (7, 3) and (3, 7) give the same key, so endStep can drop the duplicate.
void TriggerPairs::add(uint32_t a, uint32_t b) { next_.push_back(a < b ? key(a, b) : key(b, a)); }

void TriggerPairs::endStep(std::vector<Change>& out) {
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  auto emit = [&](TriggerPhase p, uint64_t k) {
    out.push_back({p, uint32_t(k >> 32), uint32_t(k & 0xFFFFFFFFu)});
  };
  size_t i = 0, j = 0;
  while (i < current_.size() || j < next_.size()) {
    if (j == next_.size() || (i < current_.size() && current_[i] < next_[j])) {
      emit(TriggerPhase::Exit, current_[i++]);
    } else if (i == current_.size() || next_[j] < current_[i]) {
      emit(TriggerPhase::Enter, next_[j]);
      emit(TriggerPhase::Stay, next_[j++]);
    } else {
      emit(TriggerPhase::Stay, next_[j++]);
      ++i;
    }
  }
  current_.swap(next_);
}

void TriggerPairs::forget(uint32_t slot) {
  auto involves = [slot](uint64_t k) { return uint32_t(k >> 32) == slot || uint32_t(k & 0xFFFFFFFFu) == slot; };
  // remove_if keeps the remaining keys in order, which the merge in endStep relies on.
  current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
}

}  // namespace pl
