/*
 * Turns events into JSON objects that keep their keys in insertion order, nesting the parameters.
 */
#include "platform/sdk/event.h"

#include <nlohmann/json.hpp>

namespace pl::sdk {

nlohmann::ordered_json toJson(const Params& params) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A repeated key keeps its first place but takes the last value.
  for (const Param& p : params) std::visit([&](const auto& v) { out[p.key] = v; }, p.value);
  return out;
}

nlohmann::ordered_json toJson(const Event& event) {
  nlohmann::ordered_json out;
  out["name"] = event.name;
  out["params"] = toJson(event.params);
  out["frame"] = event.frame;
  out["time"] = event.time;
  return out;
}

}  // namespace pl::sdk
