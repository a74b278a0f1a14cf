#include "platform/core/slot_pool.h"

namespace pl {

namespace {
// A new slot's first generation looks like a random number rather than 1, so that an id is
// unlikely to be equal to two small numbers that sit side by side in memory (the clone code
// looks through a copied component's bytes for ids it was not told about).
uint32_t firstGeneration(uint32_t index) { return (index + 1) * 0x9E3779B1u; }  // odd: never 0
}  // namespace

SlotPool::SlotPool(HoldZero) : generations_(1, 1), live_(1, 0), first_(1) {}

uint32_t SlotPool::take() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(generations_.size());
    generations_.push_back(firstGeneration(index));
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
