#pragma once
// Our local social service: initialisation with a completion callback, the app-activation
// event and the app-event log.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/sdk/event_service.h"
#include "platform/sdk/main_loop_queue.h"

namespace pl::sdk {

class Social : public EventService {
 public:
  static constexpr const char* kActivateApp = "activate_app";  // the app-activation event's name

  Social(Engine& engine, MainLoopQueue& queue, double initLatencySeconds);

  // Completes on the main loop after the latency, then calls onInitialized. Called again
  // while pending, it waits for the same completion; once initialised, it answers next frame.
  void init(std::function<void()> onInitialized = {});
  bool isInitialized() const { return initialized_; }
  void activate();  // sends the app-activation event
  void logAppEvent(std::string_view name, Params params = {});

 private:
  void completeInit();

  MainLoopQueue& queue_;
  double latency_;
  bool initialized_ = false, initializing_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace pl::sdk
