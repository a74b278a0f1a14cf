#include "apps/automation/screen_size.h"

#include <charconv>

namespace pl::automation {

bool parseScreenSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // Digits only on each side: no sign, no spaces, nothing after; from_chars refuses an overflow.
  auto side = [&](size_t from, size_t to, int& out) {
    const char* first = text.data() + from;
    const char* last = text.data() + to;
    if (first == last || *first < '0' || *first > '9') return false;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && out >= kSmallestSide && out <= kLargestSide;
  };
  int w = 0, h = 0;
  if (!side(0, x, w) || !side(x + 1, text.size(), h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace pl::automation
