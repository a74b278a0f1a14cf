#pragma once
// The screen's size as the command line (--size) and a script's header (size WxH) write it.
#include <string>

namespace pl::automation {

// "WxH" (or "WXH"), each side from kSmallestSide to kLargestSide points; false for anything else.
inline constexpr int kSmallestSide = 64, kLargestSide = 8192;
bool parseScreenSize(const std::string& text, int& width, int& height);

}  // namespace pl::automation
