#pragma once
// The page's canvas and its WebGL2 context: the web twin of frontend/window.h. The canvas
// fills the page; its drawing buffer holds the CSS size times the pixel ratio the governor
// chooses (frontend/pixel_ratio_governor.h): the device's own up to 2, less while frames run
// long.
#include <memory>
#include <string>

#include "frontend/pixel_ratio_governor.h"

namespace pl {

struct ScreenInsets;

struct WindowOptions {
  std::string canvas = "#canvas";  // CSS selector of the canvas element
  // Drawing buffer pixels per CSS pixel; 0 lets the governor choose (the device's ratio,
  // capped at 2, lower while frames run long).
  double pixelRatio = 0;
};

class Window {
 public:
  // Makes the WebGL2 context on the canvas; null (with the reason in `error`) when the
  // browser has no WebGL2.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;

  // Sizes the drawing buffer to the canvas's CSS size at the pixel ratio; true when it changed.
  bool fitToPage();
  // One browser frame took `ms`: the governor may change the ratio the next fit draws at.
  void frameTook(double ms) {
    if (pixelRatio_ <= 0) governor_.frame(ms);
  }
  double pixelRatio() const { return pixelRatio_ > 0 ? pixelRatio_ : governor_.ratio(); }
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  double cssWidth() const { return cssWidth_; }  // CSS pixels, which touch and mouse events use
  double cssHeight() const { return cssHeight_; }
  // The page's safe-area insets (env(safe-area-inset-*): a notch, a home bar), in drawing
  // buffer pixels.
  ScreenInsets safeAreaInsets() const;
  void setVsync(bool) {}  // the browser paces frames (requestAnimationFrame)
  bool vsync() const { return true; }
  void swap() {}  // the browser shows the drawing buffer when the frame's callback returns
  const char* driver() const { return "webgl2"; }
  // After the browser gave a lost context back: the objects of the lost one are forgotten (a
  // call with an old name is then a harmless no-op, not a warning from the browser) and the
  // context is made current again with its extensions.
  void contextRestored();
  const std::string& canvas() const { return canvas_; }

 private:
  Window() = default;
  std::string canvas_;
  double pixelRatio_ = 0;
  PixelRatioGovernor governor_;
  double cssWidth_ = 0, cssHeight_ = 0;
  int width_ = 0, height_ = 0;
  int context_ = 0;
};

}  // namespace pl
