#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour. A sequence runs at once up to its
// first wait, then resumes in the engine's frame loop:
//   co_await pl::wait(seconds);     // scaled game time; 0 resumes on the next frame
//   co_await pl::nextFrame();
//   co_await pl::nextPhysicsStep();
// Write sequences as member functions (pl::Sequence Foo::DelayBar(float t)), never as
// capturing lambdas: a lambda's captures die before the sequence resumes.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace pl {

class Behaviour;
class SequenceScheduler;

enum class WaitKind : uint8_t { None, Seconds, Frame, PhysicsStep };

class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    SequenceScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;      // scaled time, for Seconds
    uint64_t afterFrame = 0;  // resumes on a later frame than this
    uint64_t afterStep = 0;   // resumes after a later physics simulation than this
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }
inline WaitPhysicsStep nextPhysicsStep() { return {}; }

// Refers to a started sequence; stopping it twice, or after it ended, is harmless.
struct SequenceHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

}  // namespace pl
