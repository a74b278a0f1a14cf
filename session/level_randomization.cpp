#include "session/level_randomization.h"

#include <nlohmann/json.hpp>

namespace passline {

std::string LevelRandomization::toJson() const {
  nlohmann::json j;
  j["order"] = order;
  return j.dump();  // compact: no white space
}

std::optional<LevelRandomization> LevelRandomization::fromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto it = j.find("order");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  LevelRandomization r;
  for (auto& v : *it) {
    if (!v.is_number_integer()) return std::nullopt;
    r.order.push_back(v.get<int32_t>());
  }
  return r;
}

}  // namespace passline
