#include "platform/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace pl {

namespace {
std::mutex& numbersMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

thread_local Registry* Registry::making_ = nullptr;
thread_local Registry* Registry::threadDefault_ = nullptr;

Registry::Registry() : objects_(1, nullptr) {
  std::lock_guard<std::mutex> lock(numbersMutex());
  // The lowest free number, so that the only engine of a process always has number 0 and
  // its ids are the plain slot indices a lone engine has always had.
  for (uint32_t n = 0; n + 1 < kNumbers; ++n)
    if (!table_[n].load(std::memory_order_relaxed)) {
      number_ = n;
      table_[n].store(this, std::memory_order_release);
      return;
    }
  std::fprintf(stderr, "pl::Registry: more than %u engines alive at once; end one before making another\n",
               kNumbers - 1);
  std::abort();
}

Registry::Registry(Loose) : number_(kNumbers - 1), objects_(1, nullptr) {
  table_[number_].store(this, std::memory_order_release);
}

Registry::~Registry() {
  std::lock_guard<std::mutex> lock(numbersMutex());
  table_[number_].store(nullptr, std::memory_order_release);
}

Registry& Registry::forNewObject() {
  if (making_) return *making_;
  if (threadDefault_) return *threadDefault_;
  static Registry loose{Loose{}};
  return loose;
}

uint32_t Registry::reserve() {
  uint32_t i = slots_.take();
  if (i > kSlotMask) {
    std::fprintf(stderr, "pl::Registry: an engine holds more than %u objects at once\n", kSlotMask);
    std::abort();
  }
  if (i >= objects_.size()) objects_.resize(i + 1, nullptr);
  return (number_ << kSlotBits) | i;
}

void Registry::bind(uint32_t id, Object* obj) {
  assert((id >> kSlotBits) == number_ && "Registry::bind: the id belongs to another engine");
  objects_[id & kSlotMask] = obj;
}

void Registry::release(uint32_t id, const Object* obj) {
  // Only the slot's own object frees it: an object that outlived its engine must not free
  // the slot of another engine that has since taken the same number.
  if ((id >> kSlotBits) != number_ || objects_[id & kSlotMask] != obj) return;
  objects_[id & kSlotMask] = nullptr;
  slots_.release(id & kSlotMask);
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

Object::Object() {
  Registry& r = Registry::forNewObject();
  slot_ = r.claim();
  r.bind(slot_, this);
}
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() {
  // A registry outlived by its objects (an engine ended before something it made) is gone:
  // there is nothing left to release the slot in.
  if (Registry* r = Registry::of(slot_)) r->release(slot_, this);
}

uint32_t Object::slotGeneration() const {
  const Registry* r = Registry::of(slot_);
  return r ? r->generation(slot_) : 0;
}

}  // namespace pl
