#include "platform/core/slot_pool.h"

namespace pl {

SlotPool::SlotPool(HoldZero) : generations_(1, 1), live_(1, 0), first_(1) {}

uint32_t SlotPool::take() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(generations_.size());
    generations_.push_back(1);
    live_.push_back(0);
  }
  live_[index] = 1;
  return index;
}

void SlotPool::release(uint32_t index) {
  if (!live(index)) return;
  live_[index] = 0;
  if (++generations_[index] == 0) generations_[index] = 1;
  free_.push_back(index);
}

void SlotPool::reserve(std::size_t slots) {
  generations_.reserve(slots);
  live_.reserve(slots);
  free_.reserve(slots);
}

}  // namespace pl
