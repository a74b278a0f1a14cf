#pragma once
// Engine objects and the handles that refer to them. A handle is an index into one slot table
// plus the slot's generation, so a handle to a destroyed object reads as empty instead of
// dangling.
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/slot_pool.h"

namespace pl {

class Object;

// Process-wide slot table of live objects (scene objects and components). Slot 0 means "no
// object".
class Registry {
 public:
  static Registry& get();

  uint32_t reserve();                      // a free slot for an object about to be made
  void bind(uint32_t index, Object* obj);  // the object now lives in the reserved slot
  void release(uint32_t index);            // the object is gone; old handles read empty
  Object* resolve(uint32_t index, uint32_t generation) const {
    return slots_.live(index, generation) ? objects_[index] : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_.generation(index); }
  size_t liveCount() const { return slots_.liveCount(); }
  // The next Object constructed binds to this reserved slot instead of taking a new one: the
  // clone code reserves a slot for every copy before it makes any, then hands them out.
  void bindNextTo(uint32_t reservedSlot) { nextSlot_ = reservedSlot; }

 private:
  friend class Object;
  Registry();
  uint32_t claim();  // for a new Object: the slot handed out by bindNextTo, else a new one
  uint32_t nextSlot_ = 0;
  SlotPool slots_{SlotPool::kHoldZero};
  std::vector<Object*> objects_;  // by slot
};

// Base of everything a handle can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&);             // a copy is a new object with a slot of its own
  Object& operator=(const Object&);  // keeps this object's slot

  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return Registry::get().generation(slot_); }

 private:
  uint32_t slot_;
};

class HandleVisitor;

// A reference to an engine object that reads as empty once the object is destroyed. Copies are
// plain: a cloned component's handles into its template are re-pointed by the clone code,
// through the component's visitHandles (see handle_visitor.h).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* obj) {  // NOLINT: implicit, so a pointer can be stored where a handle is kept
    if (obj) {
      index_ = obj->slotIndex();
      generation_ = obj->slotGeneration();
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!index_) return nullptr;
    return static_cast<T*>(Registry::get().resolve(index_, generation_));
  }
  T* operator->() const {
    T* p = get();
    assert(p && "Handle is empty: its object was destroyed or never set. Check it first with if (handle).");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { index_ = generation_ = 0; }
  uint32_t index() const { return index_; }

 private:
  friend class HandleVisitor;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pl
