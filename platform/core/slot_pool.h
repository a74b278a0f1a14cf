#pragma once
// Slot indices with generations: the one allocator behind every kind of handle in the engine
// (scene objects and components, timed sequences, tweens, physics bodies and colliders).
//
// A slot is taken, later released; releasing bumps its generation, so an id (index and
// generation) kept from before reads as dead even once the slot is taken again. Freed slots
// are reused last-freed first; new ones are added at the end, so indices stay small. The
// pool keeps only the bookkeeping: each user keeps its own data in arrays by slot index.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pl {

class SlotPool {
 public:
  enum HoldZero { kHoldZero };
  SlotPool() = default;
  // Index 0 is never handed out, so that 0 can mean "none".
  explicit SlotPool(HoldZero);

  uint32_t take();                  // a free slot, live from now on
  void release(uint32_t index);     // no longer live; its generation moves on
  void reserve(std::size_t slots);  // room for this many without growing

  bool live(uint32_t index) const { return index < live_.size() && live_[index]; }
  bool live(uint32_t index, uint32_t generation) const {
    return live(index) && generations_[index] == generation;
  }
  uint32_t generation(uint32_t index) const { return index < generations_.size() ? generations_[index] : 0; }
  std::size_t size() const { return generations_.size(); }  // slots made so far, live or free
  std::size_t liveCount() const { return live_.size() - free_.size() - first_; }
  std::size_t freeCount() const { return free_.size(); }  // released slots waiting to be taken
  const std::vector<uint8_t>& liveFlags() const { return live_; }  // by slot: 1 while taken

 private:
  std::vector<uint32_t> generations_;  // by slot; never 0, so a zeroed id is never live
  std::vector<uint8_t> live_;
  std::vector<uint32_t> free_;  // taken from the back
  uint32_t first_ = 0;          // 1 when index 0 is held back
};

}  // namespace pl
