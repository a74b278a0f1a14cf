/*
 * Merges mouse and touch into one pointer. Whichever presses first owns it until its own release
 * or a cancel, and the other's events are refused meanwhile; held_, byFinger_ and finger_ record
 * the owner.
 */
#include "frontend/input_translator.h"

#include <SDL.h>

#include "platform/core/input.h"

namespace pl {

void InputTranslator::down(Input& input, Vec2 p) {
  held_ = true;
  last_ = p;
  input.pointerDown(p);
}

bool InputTranslator::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthetic mouse events; the finger events stand for them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || held_) return false;
      byFinger_ = false;
      down(input, Vec2(e.button.x, e.button.y) * pixelScale_);
      return true;
    case SDL_MOUSEMOTION:
      // No press is needed here, so a hovering mouse moves the pointer too.
      if (e.motion.which == SDL_TOUCH_MOUSEID || byFinger_) return false;
      last_ = Vec2(e.motion.x, e.motion.y) * pixelScale_;
      input.pointerMove(last_);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !held_ || byFinger_)
        return false;
      held_ = false;
      last_ = Vec2(e.button.x, e.button.y) * pixelScale_;
      input.pointerUp(last_);
      return true;
    case SDL_FINGERDOWN:
      if (held_) return false;
      byFinger_ = true;
      finger_ = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 540×960 drawable
      // is pixel (270, 240).
      down(input, Vec2(e.tfinger.x, e.tfinger.y) * drawable_);
      return true;
    case SDL_FINGERMOTION:
      if (!held_ || !byFinger_ || e.tfinger.fingerId != finger_) return false;
      last_ = Vec2(e.tfinger.x, e.tfinger.y) * drawable_;
      input.pointerMove(last_);
      return true;
    case SDL_FINGERUP:
      if (!held_ || !byFinger_ || e.tfinger.fingerId != finger_) return false;
      held_ = false;
      // Lets mouse motion through again.
      byFinger_ = false;
      last_ = Vec2(e.tfinger.x, e.tfinger.y) * drawable_;
      input.pointerUp(last_);
      return true;
    default:
      return false;
  }
}

// Once held_ is false, the real release that may still arrive is refused, so the engine does not
// get a second pointerUp for the same press.
void InputTranslator::cancel(Input& input) {
  if (!held_) return;
  held_ = false;
  byFinger_ = false;
  // Lifted off the screen, so no button takes the broken press for a tap.
  last_ = Vec2(-1, -1);
  input.pointerMove(last_);
  input.pointerUp(last_);
}

}  // namespace pl
