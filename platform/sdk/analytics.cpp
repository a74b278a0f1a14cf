/*
 * Hands named events to the shared event record; one with an empty name is logged as an error and
 * dropped.
 */
#include "platform/sdk/analytics.h"

#include "platform/core/log.h"

namespace pl::sdk {

Analytics::Analytics(Engine& engine) : EventService(engine, "analytics") {}

void Analytics::logEvent(std::string_view name, Params params) {
  if (name.empty()) {
    log::error("Analytics: an event without a name was dropped");
    return;
  }
  record(name, std::move(params));
}

}  // namespace pl::sdk
