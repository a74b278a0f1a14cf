// The stored level order text, as a damaged or edited save holds it: read, and when it is
// accepted, written back and read again to the same order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "session/level_randomization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto order = passline::LevelRandomization::fromJson(text);
  if (!order) return 0;
  for (int32_t p : order->order)
    if (p < 0) std::abort();
  const auto again = passline::LevelRandomization::fromJson(order->toJson());
  if (!again || again->order != order->order) std::abort();
  return 0;
}
