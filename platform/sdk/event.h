#pragma once
// An event as the game hands it to an SDK service: a name and parameters kept in the order
// the game added them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pl::sdk {

using ParamValue = std::variant<int32_t, double, std::string>;

// One named parameter of an event.
struct Param {
  std::string key;
  ParamValue value;
  bool operator==(const Param&) const = default;
};

using Params = std::vector<Param>;

// A recorded event, stamped with the frame and unscaled time it was sent in.
struct Event {
  std::string name;
  Params params;
  uint64_t frame = 0;
  double time = 0;
};

nlohmann::ordered_json toJson(const Params& params);  // an object, keys in the game's order
nlohmann::ordered_json toJson(const Event& event);    // {"name", "params", "frame", "time"}

}  // namespace pl::sdk
