/*
 * Gives every constructed Object a slot in the process-wide table and empties that slot on
 * destruction, so that old handles stop resolving.
 */
#include "platform/core/object.h"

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

uint32_t Registry::claim() {
  // Zeroed before it is returned, so a reserved slot serves one construction and the next Object
  // takes a new one.
  if (uint32_t s = nextSlot_) {
    nextSlot_ = 0;
    return s;
  }
  return reserve();
}

Object::Object() : slot_(Registry::get().claim()) { Registry::get().bind(slot_, this); }
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { Registry::get().release(slot_); }

}  // namespace pl
