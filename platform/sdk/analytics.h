#pragma once
// Our local analytics service: receives the game's named events with their parameters.
#include <string_view>

#include "platform/sdk/event_service.h"

namespace pl::sdk {

class Analytics : public EventService {
 public:
  explicit Analytics(Engine& engine);
  void logEvent(std::string_view name, Params params = {});  // an event without a name is refused
};

}  // namespace pl::sdk
