#pragma once
// The services of one engine: the scene's managers (the referee, the level, the sound …) that
// other behaviours reach. A manager provides itself when it wakes and withdraws when it is
// destroyed; a behaviour asks its engine for the type it needs. Each engine has its own table,
// so two engines (on one thread or two) never see each other's managers.
//
//   void SoundManager::awake() { engine().services().provide(*this); }
//   void SoundManager::onDestroy() { engine().services().withdraw(*this); }
//   if (auto* sounds = service<SoundManager>()) sounds->PlayKick();   // in a component
//   pl::service<GameManager>()                                         // elsewhere
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace pl {

namespace detail {
std::size_t newServiceSlot();
// A fixed slot per service type, the same in every engine: a look-up is one index.
template <class T>
std::size_t serviceSlot() {
  static const std::size_t slot = newServiceSlot();
  return slot;
}
}  // namespace detail

class Services {
 public:
  // The latest to wake wins, as a scene reload's new manager replaces the old one's.
  template <class T>
  void provide(T& service) {
    slot(detail::serviceSlot<T>()) = &service;
  }
  // The first stays: a copy made later (a template's clone) does not take over.
  template <class T>
  void provideIfAbsent(T& service) {
    void*& s = slot(detail::serviceSlot<T>());
    if (!s) s = &service;
  }
  // Only the one provided leaves: an older manager destroyed after its successor woke does
  // not take the successor away.
  template <class T>
  void withdraw(T& service) {
    const std::size_t i = detail::serviceSlot<T>();
    if (i < table_.size() && table_[i] == &service) table_[i] = nullptr;
  }
  // The service of type T, or null while none is provided.
  template <class T>
  T* find() const {
    const std::size_t i = detail::serviceSlot<T>();
    return i < table_.size() ? static_cast<T*>(table_[i]) : nullptr;
  }
  // The service of type T, which the caller cannot do without: a missing one is reported
  // (E106, naming the type) and ends the program, rather than reading through a null.
  template <class T>
  T& get() const {
    if (T* s = find<T>()) return *s;
    missing(typeid(T).name());
  }

 private:
  void*& slot(std::size_t i) {
    if (i >= table_.size()) table_.resize(i + 1, nullptr);
    return table_[i];
  }
  [[noreturn]] static void missing(const char* type);
  std::vector<void*> table_;  // by detail::serviceSlot<T>()
};

// The services of the current engine (Engine::current()), for code that has no component of
// its own to ask: the automation layer, button actions made by the scene builders, tests.
Services& currentServices();
template <class T>
T* service() {
  return currentServices().template find<T>();
}

}  // namespace pl
