#pragma once
// Reading back the drawn frame and writing it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace pl {

// An RGBA picture, row 0 at the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The current GL read framebuffer (the frame just drawn, before it is swapped).
Picture readFramebuffer(int width, int height);
// Logs and returns false when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);

}  // namespace pl
