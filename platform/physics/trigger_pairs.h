#pragma once
// The set of overlapping trigger pairs, step to step: which pairs began, go on or ended.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/trigger_phase.h"

namespace pl {

class TriggerPairs {
 public:
  struct Change {
    TriggerPhase phase;
    uint32_t a, b;  // collider slots, a < b
  };

  void reserve(size_t pairs);
  void beginStep() { next_.clear(); }
  void add(uint32_t a, uint32_t b);  // an overlapping pair found this step
  // Compares this step's pairs with the last step's, in pair order: a new pair gives Enter
  // then Stay, a lasting one Stay, a vanished one Exit. This step's pairs become current.
  void endStep(std::vector<Change>& out);
  // A collider left the world: its pairs are dropped without an Exit.
  void forget(uint32_t slot);
  size_t size() const { return current_.size(); }

 private:
  static uint64_t key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
  std::vector<uint64_t> current_;  // sorted
  std::vector<uint64_t> next_;
};

}  // namespace pl
