#pragma once
// The JSON of state dumps and expectations. Objects keep their members in the order they were
// added, so a dump lists its sections as registered and an event's parameters as the game
// gave them; comparisons in expect.h ignore member order.
#include <nlohmann/json.hpp>

namespace pl::automation {

using Json = nlohmann::ordered_json;

}  // namespace pl::automation
