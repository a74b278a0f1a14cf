// Level files as a designer, a mod or a damaged disk might hand them over: the reading
// layer (JSON with placed errors, repeated keys) and the validation of every field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/level_catalogue.h"
#include "level/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > passline::kLevelFileMaxBytes) return 0;  // refused by size before parsing
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  passline::LevelData level;
  std::string error;
  const bool ok = passline::parseLevel(text, level, error);
  if (ok != error.empty()) std::abort();  // a refusal always says why, an acceptance never does
  if (ok && (level.PlayersInfo.size() < 2 || level.PlayersInfo.size() > passline::kLevelListMaxLength ||
             level.OpponentPlayersInfo.size() > passline::kLevelListMaxLength))
    std::abort();
  return 0;
}
