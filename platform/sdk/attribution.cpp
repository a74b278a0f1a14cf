/*
 * Records the start and each conversion request as events, and answers requests later through the
 * main-loop queue. The outcome is judged in answer(), when the latency has passed, so a start()
 * made in the meantime still counts.
 */
#include "platform/sdk/attribution.h"

#include "platform/app/app_services.h"
#include "platform/core/log.h"

namespace pl::sdk {

Attribution::Attribution(Engine& engine, MainLoopQueue& queue, double latencySeconds, const AppServices* app)
    : EventService(engine, "attribution"), queue_(queue), latency_(latencySeconds), app_(app) {}

void Attribution::start(std::string_view devKey) {
  if (devKey.empty()) {
    log::error("Attribution: start without a developer key; check [attribution] dev_key in the settings");
    return;
  }
  if (started_) {
    log::warn("Attribution: started twice; the second start is ignored");
    return;
  }
  started_ = true;
  record("start", {});
}

void Attribution::requestConversionData(ConversionCallback callback) {
  record("request_conversion_data", {});
  // The queued task holds `this`, so the service must outlive it.
  queue_.post(latency_, [this, callback = std::move(callback)] { answer(callback); });
}

void Attribution::answer(const ConversionCallback& callback) {
  ConversionResult result;
  if (!started_) {
    result.data = "attribution was not started";
  } else if (app_ && !app_->networkReachable()) {
    result.data = "network unreachable";
  } else {
    // A local install has no campaign behind it: it is organic, as a store install would be.
    result.ok = true;
    result.data = R"({"status":"organic"})";
  }
  // Recorded before the callback runs, so events the callback sends to this service come after the
  // answer.
  record(result.ok ? "conversion_data" : "conversion_data_fail", {{result.ok ? "data" : "error", result.data}});
  if (callback) callback(result);
}

}  // namespace pl::sdk
