#pragma once
// Turns the page's touch and mouse events into the engine's one pointer, in drawing-buffer
// pixels with the origin at the canvas's top left: the web twin of frontend/input_translator.h.
// The first finger down is the finger, and further fingers are ignored until it lifts; the
// left mouse button stands in for a finger on desktop browsers.
#include "platform/core/math.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace pl {

class Input;

class InputTranslator {
 public:
  // Drawing-buffer pixels per CSS pixel of the canvas.
  void setPixelScale(Vec2 scale) { pixelScale_ = scale; }

  // Return true when the event moved the pointer (and was fed to `input`).
  bool touch(int eventType, const EmscriptenTouchEvent& event, Input& input);
  bool mouse(int eventType, const EmscriptenMouseEvent& event, Input& input);
  // Lifts a held pointer (the page was hidden mid-press), so no press stays stuck.
  void cancel(Input& input);
  bool held() const { return held_; }

 private:
  void down(Input& input, Vec2 p);
  void up(Input& input, Vec2 p);
  Vec2 pixelScale_{1, 1};
  Vec2 last_{0, 0};
  bool held_ = false;
  bool byFinger_ = false;
  long finger_ = 0;
};

}  // namespace pl
