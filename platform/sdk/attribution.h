#pragma once
// Our local attribution service: started with the deployment's developer key, it answers a
// conversion-data request on the main loop after a latency. The key itself is never kept in
// an event, a file or the log.
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/event_service.h"
#include "platform/sdk/main_loop_queue.h"

namespace pl {
class AppServices;
}

namespace pl::sdk {

// The answer to a conversion-data request: the data as JSON text, or the failure's reason.
struct ConversionResult {
  bool ok = false;
  std::string data;
};

class Attribution : public EventService {
 public:
  using ConversionCallback = std::function<void(const ConversionResult&)>;

  // With app services given, a request fails while the network is unreachable.
  Attribution(Engine& engine, MainLoopQueue& queue, double latencySeconds, const AppServices* app = nullptr);

  void start(std::string_view devKey);  // an empty key is refused; starting twice is ignored
  bool started() const { return started_; }
  // Answered once, on the main loop after the latency; fails when not started or offline.
  void requestConversionData(ConversionCallback callback);

 private:
  void answer(const ConversionCallback& callback);

  MainLoopQueue& queue_;
  double latency_;
  const AppServices* app_;
  bool started_ = false;
};

}  // namespace pl::sdk
