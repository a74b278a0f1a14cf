#pragma once
// Turns SDL mouse and touch events into the engine's one pointer, in drawable pixels with the
// origin at the top left. The left mouse button and the first finger down are the finger;
// further fingers are ignored until the first one lifts.
#include <cstdint>

#include "platform/core/math.h"

union SDL_Event;

namespace pl {

class Input;

class InputTranslator {
 public:
  // Window points to drawable pixels (more than 1 on high-density screens).
  void setPixelScale(Vec2 scale) { pixelScale_ = scale; }
  void setDrawableSize(Vec2 size) { drawable_ = size; }

  // Returns true when the event was a pointer event (and was fed to `input`).
  bool handle(const SDL_Event& event, Input& input);
  // Lifts a held pointer (the window lost focus mid-press), so no press stays stuck.
  void cancel(Input& input);
  bool held() const { return held_; }

 private:
  void down(Input& input, Vec2 p);
  Vec2 pixelScale_{1, 1};
  Vec2 drawable_{540, 960};
  Vec2 last_{0, 0};
  bool held_ = false;
  bool byFinger_ = false;
  int64_t finger_ = 0;
};

}  // namespace pl
