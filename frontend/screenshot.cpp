/*
 * Copies the framebuffer's pixels into a top-down RGBA picture, then saves such a picture as a
 * PNG. The read needs a current GL context; the write needs only the picture.
 */
#include "frontend/screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "frontend/gl.h"
#include "platform/core/log.h"

namespace pl {

Picture readFramebuffer(int width, int height) {
  Picture p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  if (p.rgba.empty()) return p;
  // Rows land tightly packed, matching the size of rgba; the setting stays in force afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // The window is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  // GL's rows run bottom to top.
  const size_t row = static_cast<size_t>(p.width) * 4;
  // With five rows, 0 swaps with 4 and 1 with 3, and row 2 stays put.
  for (int y = 0; y < p.height / 2; ++y)
    std::swap_ranges(p.rgba.begin() + static_cast<long>(y * row), p.rgba.begin() + static_cast<long>((y + 1) * row),
                     p.rgba.begin() + static_cast<long>((p.height - 1 - y) * row));
  return p;
}

bool writePng(const std::string& path, const Picture& p) {
  // A buffer shorter than its stated size would make the encoder read past its end.
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<size_t>(p.width) * p.height * 4) {
    log::error("screenshot '{}': there is no picture to write", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    log::error("screenshot '{}' could not be written", path);
    return false;
  }
  log::info("screenshot written to '{}' ({}x{})", path, p.width, p.height);
  return true;
}

}  // namespace pl
