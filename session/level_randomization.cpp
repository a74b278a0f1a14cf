#include "session/level_randomization.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace passline {

std::string LevelRandomization::toJson() const {
  nlohmann::json j;
  j["order"] = order;
  return j.dump();  // compact: no white space
}

std::optional<LevelRandomization> LevelRandomization::fromJson(std::string_view text) {
  // The game writes a few bytes a level; anything far longer, or a position that no
  // catalogue has, was not written by it and gives no record, so a fresh order is made.
  constexpr std::size_t kLongestText = 1 << 20;
  if (text.empty() || text.size() > kLongestText) return std::nullopt;
  auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto it = j.find("order");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  LevelRandomization r;
  for (auto& v : *it) {
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX) return std::nullopt;
    r.order.push_back(static_cast<int32_t>(v.get<int64_t>()));
  }
  return r;
}

}  // namespace passline
