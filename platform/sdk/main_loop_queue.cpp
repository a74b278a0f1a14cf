/*
 * Keeps callbacks sorted by due time and delivers the due ones once per frame. afterUpdate moves
 * them from pending_ to running_ before calling any, so a callback may post again without
 * disturbing the list being walked.
 */
#include "platform/sdk/main_loop_queue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace pl::sdk {

MainLoopQueue::MainLoopQueue(Engine& engine) : engine_(engine) {
  pending_.reserve(32);
  running_.reserve(32);
}

void MainLoopQueue::post(double delaySeconds, Callback cb) {
  if (!std::isfinite(delaySeconds) || delaySeconds < 0) {
    log::warn("MainLoopQueue: a delay of {} s is not usable; delivering on the next frame", delaySeconds);
    delaySeconds = 0;
  }
  postAt(engine_.time().unscaledTime + delaySeconds, std::move(cb));
}

void MainLoopQueue::postAt(double unscaledTime, Callback cb) {
  if (!cb) return;
  // Inserting after equal due times keeps posting order: with 1, 2, 2 waiting, a new 2 goes to
  // index 3.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), unscaledTime,
                             [](double t, const Entry& e) { return t < e.due; });
  pending_.insert(at, Entry{unscaledTime, engine_.time().frameCount, std::move(cb)});
}

void MainLoopQueue::clear() { pending_.clear(); }

void MainLoopQueue::afterUpdate(float) {
  if (pending_.empty()) return;
  const double now = engine_.time().unscaledTime;
  const uint64_t frame = engine_.time().frameCount;
  // Move the due callbacks out first: a callback may post more, and those wait at least
  // until the next frame.
  size_t kept = 0, i = 0;
  for (; i < pending_.size() && pending_[i].due <= now; ++i) {
    if (pending_[i].postedFrame < frame) {
      running_.push_back(std::move(pending_[i]));
    } else {
      // Due entries posted in this frame slide to the front and stay. With old, new, old all due,
      // kept ends at 1 and i at 3, so the erase below removes indexes 1 and 2.
      if (kept != i) pending_[kept] = std::move(pending_[i]);
      ++kept;
    }
  }
  if (running_.empty()) return;
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.begin() + static_cast<std::ptrdiff_t>(i));
  for (auto& e : running_) e.cb();
  running_.clear();
}

}  // namespace pl::sdk
