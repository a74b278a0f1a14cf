#pragma once
// Engine objects and the handles that refer to them. Every engine has a slot table of its own
// (a Registry). An object's id is its engine's registry number in the top bits and its slot in
// that registry below, and a handle keeps that id plus the slot's generation: a handle to a
// destroyed object reads as empty instead of dangling, and a handle names the engine of its
// object by itself, so two engines in one process (tests, simulated players on their own
// threads) never read each other's slots, whichever engine is current. Slots that sit at the
// same place in two registries even carry the same generations, so without the number a handle
// kept in one engine would quietly name an object of the other.
#include <atomic>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/slot_pool.h"

namespace pl {

class Object;

// One engine's table of live objects (scene objects and components). Slot 0 means "no object".
class Registry {
 public:
  static constexpr int kSlotBits = 24;  // room for 16 million objects an engine
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr uint32_t kNumbers = 1u << (32 - kSlotBits);  // registries alive at once

  Registry();   // takes the lowest free number: a lone engine's ids are plain slot indices
  ~Registry();  // its objects must be gone by now; handles to them read as empty
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The registry an id belongs to; null once that registry is gone.
  static Registry* of(uint32_t id) { return table_[id >> kSlotBits].load(std::memory_order_acquire); }
  // The object an id and generation name, in whichever registry the id names.
  static Object* find(uint32_t id, uint32_t generation) {
    const Registry* r = of(id);
    return r ? r->resolve(id, generation) : nullptr;
  }

  uint32_t reserve();                   // the id of a free slot, for an object about to be made
  void bind(uint32_t id, Object* obj);  // the object now lives in the reserved slot
  void release(uint32_t id, const Object* obj);  // the object is gone; old handles read empty
  Object* resolve(uint32_t id, uint32_t generation) const {
    const uint32_t slot = id & kSlotMask;
    return (id >> kSlotBits) == number_ && slots_.live(slot, generation) ? objects_[slot] : nullptr;
  }
  uint32_t generation(uint32_t id) const { return slots_.generation(id & kSlotMask); }
  size_t liveCount() const { return slots_.liveCount(); }
  uint32_t number() const { return number_; }
  // The next Object constructed binds to this reserved id instead of taking a new one: the
  // clone code reserves a slot for every copy before it makes any, then hands them out.
  void bindNextTo(uint32_t reservedId) { nextSlot_ = reservedId; }

  // Objects constructed on this thread while a scope is open take their slot here. An object's
  // constructor cannot be told its engine (components are made by their own constructors), so
  // the engine opens a scope around every object it makes: a new object, each component, a
  // clone. Outside any scope a new object goes to the thread's current engine, or, with no
  // engine at all, to a registry of loose objects.
  class MakingScope {
   public:
    explicit MakingScope(Registry& r) : previous_(making_) { making_ = &r; }
    ~MakingScope() { making_ = previous_; }
    MakingScope(const MakingScope&) = delete;

   private:
    Registry* previous_;
  };

  // Where an object made now on this thread goes (see MakingScope). The engine keeps
  // `threadDefault` pointed at the thread's current engine's registry.
  static Registry& forNewObject();
  static void setThreadDefault(Registry* r) { threadDefault_ = r; }

 private:
  friend class Object;
  struct Loose {};
  explicit Registry(Loose);  // the registry of objects made with no engine: the last number
  // Every live registry by number. Written when an engine is made or ends, read by every
  // handle; an engine's ids are only ever read on its own thread, after it was published.
  inline static std::atomic<Registry*> table_[kNumbers] = {};
  uint32_t claim();  // for a new Object: the id handed out by bindNextTo, else a new one
  uint32_t number_;
  uint32_t nextSlot_ = 0;
  SlotPool slots_{SlotPool::kHoldZero};
  std::vector<Object*> objects_;  // by slot
  static thread_local Registry* making_;
  static thread_local Registry* threadDefault_;
};

// Base of everything a handle can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&);             // a copy is a new object with a slot of its own
  Object& operator=(const Object&);  // keeps this object's slot

  // The object's id: its registry's number and its slot (see Registry).
  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const;
  Registry& registry() const { return *Registry::of(slot_); }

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
    return static_cast<T*>(Registry::find(index_, generation_));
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
