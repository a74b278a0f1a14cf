#pragma once
// Colours shared by UI and 3D render data: linear RGBA, each channel in [0, 1].
#include "platform/core/math.h"

namespace pl {

using Color = Vec4;  // (r, g, b, a)

// A colour from 0–255 channels, as artists pick them.
constexpr Color rgba255(int r, int g, int b, int a = 255) {
  return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

}  // namespace pl
