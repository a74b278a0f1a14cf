#include "platform/core/object.h"

#include <algorithm>

namespace pl {

Registry& Registry::get() {
  static Registry registry;
  return registry;
}

Registry::Registry() : objects_(1, nullptr) {}

uint32_t Registry::reserve() {
  uint32_t i = slots_.take();
  if (i >= objects_.size()) objects_.resize(i + 1, nullptr);
  return i;
}

void Registry::bind(uint32_t index, Object* obj) { objects_[index] = obj; }

void Registry::release(uint32_t index) {
  objects_[index] = nullptr;
  slots_.release(index);
}

CloneContext* CloneContext::active = nullptr;

bool CloneContext::lookup(uint32_t index, uint32_t generation, uint32_t& outIndex, uint32_t& outGen) const noexcept {
  auto it = std::lower_bound(map.begin(), map.end(), index,
                             [](const Pair& p, uint32_t i) { return p.fromIndex < i; });
  if (it == map.end() || it->fromIndex != index || it->fromGeneration != generation) return false;
  outIndex = it->toIndex;
  outGen = it->toGeneration;
  return true;
}

uint32_t CloneContext::claimSlot() {
  if (active && active->takeSlot) {
    uint32_t s = active->takeSlot;
    active->takeSlot = 0;
    return s;
  }
  return Registry::get().reserve();
}

Object::Object() : slot_(CloneContext::claimSlot()) { Registry::get().bind(slot_, this); }
Object::Object(uint32_t reservedSlot) : slot_(reservedSlot) { Registry::get().bind(slot_, this); }
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { Registry::get().release(slot_); }

}  // namespace pl
