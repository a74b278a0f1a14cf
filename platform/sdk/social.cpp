/*
 * Folds overlapping init calls into one delayed completion on the main-loop queue, and records app
 * events whether or not that completion has come.
 */
#include "platform/sdk/social.h"

#include "platform/core/log.h"

namespace pl::sdk {

Social::Social(Engine& engine, MainLoopQueue& queue, double initLatencySeconds)
    : EventService(engine, "social"), queue_(queue), latency_(initLatencySeconds) {}

void Social::init(std::function<void()> onInitialized) {
  if (initialized_) {
    if (onInitialized) queue_.post(0, std::move(onInitialized));
    return;
  }
  if (onInitialized) waiting_.push_back(std::move(onInitialized));
  if (initializing_) return;
  initializing_ = true;
  // The queued task holds a bare `this`, so this object must still exist when the queue runs it.
  queue_.post(latency_, [this] { completeInit(); });
}

void Social::completeInit() {
  // Set before the callbacks run, so an init made inside one is queued at once instead of joining
  // waiting_.
  initialized_ = true;
  initializing_ = false;
  // Callbacks may call init again; take the list first so that none is lost or run twice.
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(waiting_);
  for (auto& cb : callbacks) cb();
}

void Social::activate() {
  if (!initialized_) log::warn("Social: app activation sent before initialisation completed");
  record(kActivateApp, {});
}

void Social::logAppEvent(std::string_view name, Params params) {
  if (name.empty()) {
    log::error("Social: an app event without a name was dropped");
    return;
  }
  record(name, std::move(params));
}

}  // namespace pl::sdk
