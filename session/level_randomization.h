#pragma once
// The shuffled level order as it is saved: {"order":[2,0,1]}, without white space.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace passline {

struct LevelRandomization {
  std::vector<int32_t> order;  // order[p]: designer position of the level played at index p + 1

  std::string toJson() const;
  // Parses a saved text; empty, malformed or wrongly shaped text gives no record.
  static std::optional<LevelRandomization> fromJson(std::string_view text);
};

}  // namespace passline
