/*
 * Drives coroutines from the frame loop. Starting one stores it in a slot and runs it to its first
 * wait, where the awaiter records in the promise what it is waiting for. The two resume passes
 * compare those records with the engine's time and continue the due sequences in start order. One
 * that returns, throws or is stopped is destroyed and its slot released, after which old handles
 * and order entries no longer match.
 */
#include "platform/core/sequence.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pool_alloc.h"

namespace pl {

void Sequence::promise_type::unhandled_exception() {
  try {
    // Nothing is rethrown, so the coroutine goes on to its final suspend and resume() sees it as
    // done.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error(Err::SequenceThrew, "A timed sequence threw and was ended: {}", e.what());
  } catch (...) {
    log::error(Err::SequenceThrew, "A timed sequence threw and was ended");
  }
}

void* Sequence::promise_type::operator new(std::size_t size) { return pool::allocate(size); }
void Sequence::promise_type::operator delete(void* p, std::size_t size) { pool::release(p, size); }

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();  // made but never started
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = p.scheduler->engine().time();
  if (seconds <= 0) {
    p.wait = WaitKind::Frame;
  } else {
    p.wait = WaitKind::Seconds;
    p.resumeAt = t.time + seconds;
  }
  // Set for timed waits too, so even a tiny wait cannot end in the frame that began it.
  p.afterFrame = t.frameCount;
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::Frame;
  p.afterFrame = p.scheduler->engine().time().frameCount;
}

void WaitPhysicsStep::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::PhysicsStep;
  p.afterStep = p.scheduler->engine().time().physicsSteps;
}

// ----------------------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(Engine& engine) : engine_(engine) {
  slots_.emplace_back();
  slots_.reserve(256);
  ids_.reserve(256);
  order_.reserve(256);
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& s : slots_)
    if (s.coroutine) s.coroutine.destroy();
}

SequenceHandle SequenceScheduler::start(Behaviour& owner, Sequence::Handle h) {
  const uint32_t index = ids_.take();
  if (index >= slots_.size()) slots_.resize(index + 1);
  Slot& s = slots_[index];
  s.coroutine = h;
  s.owner = &owner;
  s.stopRequested = false;
  // Must precede the first resume, because the awaiters reach the engine's time through this
  // pointer.
  h.promise().scheduler = this;
  ++running_;
  order_.push_back({index, ids_.generation(index)});
  // Built before running: a sequence without waits ends inside resume(), which moves the
  // generation on, and the handle then correctly reads as not running.
  SequenceHandle handle{index, ids_.generation(index)};
  resume(index);  // runs up to the first wait
  return handle;
}

void SequenceScheduler::resume(uint32_t index) {
  slots_[index].resuming = true;
  Sequence::Handle h = slots_[index].coroutine;
  // Each awaiter sets this again. If it is still None after the coroutine suspends, no pass would
  // ever resume it, so it is ended below.
  h.promise().wait = WaitKind::None;
  h.resume();
  Slot& s = slots_[index];  // the vector may have grown while the sequence ran
  s.resuming = false;
  if (s.stopRequested || h.done() || h.promise().wait == WaitKind::None) finish(index);
}

void SequenceScheduler::finish(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.coroutine) return;
  Sequence::Handle h = s.coroutine;
  // The slot is emptied and released before destroy(), because destructors of the coroutine's
  // locals may call back into the scheduler and must find this sequence already gone.
  s.coroutine = {};
  s.owner = nullptr;
  ids_.release(index);
  --running_;
  h.destroy();
}

void SequenceScheduler::stop(SequenceHandle handle) {
  if (!isRunning(handle)) return;
  Slot& s = slots_[handle.index];
  if (s.resuming) {
    s.stopRequested = true;  // a sequence stopping itself: end it when it suspends
  } else {
    finish(handle.index);
  }
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
  return ids_.live(handle.index, handle.generation) && slots_[handle.index].coroutine;
}

void SequenceScheduler::stopAllOf(const Behaviour& owner) {
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.coroutine && s.owner == &owner) {
      if (s.resuming)
        s.stopRequested = true;
      else
        finish(i);
    }
  }
}

template <class Ready>
void SequenceScheduler::resumeReady(Ready ready) {
  // A stable walk in start order: sequences started during it wait for the next one.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    // A copy, since a resumed sequence may start others and make order_ reallocate.
    const Started e = order_[i];
    Slot& s = slots_[e.index];
    if (!ids_.live(e.index, e.generation) || !s.coroutine || s.resuming) continue;
    if (ready(s.coroutine.promise())) resume(e.index);
  }
  // Drop the entries of sequences that have ended.
  size_t kept = 0;
  for (const Started& e : order_)
    if (ids_.live(e.index, e.generation) && slots_[e.index].coroutine) order_[kept++] = e;
  order_.resize(kept);
}

void SequenceScheduler::resumeAfterPhysicsStep() {
  const uint64_t steps = engine_.time().physicsSteps;
  resumeReady([steps](const Sequence::promise_type& p) { return p.wait == WaitKind::PhysicsStep && steps > p.afterStep; });
}

void SequenceScheduler::resumeFrameWaits() {
  const Time& t = engine_.time();
  resumeReady([&t](const Sequence::promise_type& p) {
    // A zero wait made in frame 10 fails here during frame 10 and passes in frame 11.
    if (t.frameCount <= p.afterFrame) return false;
    // The tolerance absorbs rounding in summed time: 1.9999995 counts as having reached 2.0,
    // rather than costing another frame.
    return p.wait == WaitKind::Frame || (p.wait == WaitKind::Seconds && t.time >= p.resumeAt - 1e-6);
  });
}

}  // namespace pl
