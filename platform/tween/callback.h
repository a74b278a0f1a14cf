#pragma once
// A callable with inline storage: tween callbacks are stored in pooled slots, so starting a
// tween with a callback never touches the heap. A capture that does not fit is a compile
// error; capture a pointer to your state (`this`) instead of copies of big objects.
//
// A Callback<void(float)> also takes a callable without parameters; the argument is then
// dropped, so `setOnUpdate([this] { ... })` and `setOnUpdate([this](float v) { ... })` both
// work.
#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace pl {

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
 public:
  static constexpr std::size_t kCapacity = 48;  // bytes of captured state

  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: an empty callback where one is optional

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
  Callback(F&& f) {  // NOLINT: implicit, so a lambda can be passed where a callback is taken
    using Fn = std::decay_t<F>;
    static_assert(std::is_invocable_v<Fn&, A...> || std::is_invocable_v<Fn&>,
                  "Callback: the callable cannot be called with these arguments (nor without any).");
    static_assert(sizeof(Fn) <= kCapacity,
                  "Callback: the lambda's captures exceed the inline storage (48 bytes). "
                  "Capture a pointer to your state (e.g. [this]) instead of copies of large objects.");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "Callback: over-aligned captures are not supported.");
    static_assert(std::is_nothrow_move_constructible_v<Fn>, "Callback: captures must be nothrow-movable.");
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
      if (!f) return;  // a null function pointer reads as an empty callback
    }
    ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
    ops_ = &opsFor<Fn>;
  }

  Callback(const Callback& o) {
    if (o.ops_) {
      assert(o.ops_->copy && "Callback: copying a callback that holds a move-only callable; move it instead.");
      if (!o.ops_->copy) return;
      o.ops_->copy(storage_, o.storage_);
      ops_ = o.ops_;
    }
  }
  Callback(Callback&& o) noexcept {
    if (o.ops_) {
      o.ops_->move(storage_, o.storage_);
      ops_ = o.ops_;
      o.reset();
    }
  }
  Callback& operator=(const Callback& o) {
    if (this != &o) {
      Callback tmp(o);
      *this = std::move(tmp);
    }
    return *this;
  }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      reset();
      if (o.ops_) {
        o.ops_->move(storage_, o.storage_);
        ops_ = o.ops_;
        o.reset();
      }
    }
    return *this;
  }
  ~Callback() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void reset() {
    if (ops_) {
      ops_->destroy(storage_);
      ops_ = nullptr;
    }
  }
  // Calling an empty callback is harmless and returns R{}.
  R operator()(A... args) {
    if (!ops_) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return ops_->invoke(storage_, std::forward<A>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void*, A&&...);
    void (*copy)(void* dst, const void* src);
    void (*move)(void* dst, void* src);
    void (*destroy)(void*);
  };

  template <class Fn>
  static R invokeAs(void* p, A&&... args) {
    Fn& f = *static_cast<Fn*>(p);
    if constexpr (std::is_invocable_v<Fn&, A...>) {
      return std::invoke(f, std::forward<A>(args)...);
    } else {
      return std::invoke(f);
    }
  }
  template <class Fn>
  static void copyAs(void* dst, const void* src) {
    ::new (dst) Fn(*static_cast<const Fn*>(src));
  }
  template <class Fn>
  static void moveAs(void* dst, void* src) {
    ::new (dst) Fn(std::move(*static_cast<Fn*>(src)));
  }
  template <class Fn>
  static void destroyAs(void* p) {
    static_cast<Fn*>(p)->~Fn();
  }
  template <class Fn>
  static constexpr auto copyFor() -> void (*)(void*, const void*) {
    if constexpr (std::is_copy_constructible_v<Fn>) {
      return &copyAs<Fn>;
    } else {
      return nullptr;  // a move-only callable: the callback can be moved, not copied
    }
  }
  template <class Fn>
  static constexpr Ops opsFor{&invokeAs<Fn>, copyFor<Fn>(), &moveAs<Fn>, &destroyAs<Fn>};

  alignas(std::max_align_t) unsigned char storage_[kCapacity];
  const Ops* ops_ = nullptr;
};

}  // namespace pl
