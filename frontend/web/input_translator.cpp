/*
 * Feeds browser touch and mouse events into one pointer, letting whichever source presses first
 * own it until release. A press passes through down and a release through up, and these keep the
 * held state that the handlers test before they act. Positions arrive in CSS pixels and are scaled
 * before they reach Input.
 */
#include "frontend/web/input_translator.h"

#include <emscripten/html5.h>

#include "platform/core/input.h"

namespace pl {

void InputTranslator::down(Input& input, Vec2 p) {
  held_ = true;
  last_ = p;
  input.pointerDown(p);
}

// Clearing byFinger_ here hands the pointer back, so mouse moves count again after a finger lifts.
void InputTranslator::up(Input& input, Vec2 p) {
  held_ = false;
  byFinger_ = false;
  last_ = p;
  input.pointerUp(p);
}

bool InputTranslator::touch(int type, const EmscriptenTouchEvent& e, Input& input) {
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The event also lists fingers that did not change; the continues below step on to the next
    // touch, since a later entry may be the tracked finger.
    if (!t.isChanged) continue;
    // At a scale of 3, a touch at CSS (100, 200) becomes (300, 600).
    const Vec2 p = Vec2(static_cast<float>(t.targetX), static_cast<float>(t.targetY)) * pixelScale_;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (held_) continue;
        byFinger_ = true;
        finger_ = t.identifier;
        down(input, p);
        return true;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (!held_ || !byFinger_ || t.identifier != finger_) continue;
        last_ = p;
        input.pointerMove(p);
        return true;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (!held_ || !byFinger_ || t.identifier != finger_) continue;
        up(input, p);
        return true;
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        if (!held_ || !byFinger_ || t.identifier != finger_) continue;
        cancel(input);
        return true;
      default:
        return false;
    }
  }
  return false;
}

bool InputTranslator::mouse(int type, const EmscriptenMouseEvent& e, Input& input) {
  const Vec2 p = Vec2(static_cast<float>(e.targetX), static_cast<float>(e.targetY)) * pixelScale_;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e.button != 0 || held_) return false;
      byFinger_ = false;
      down(input, p);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Moves without a button held still pass, so the pointer can hover.
      if (byFinger_) return false;
      last_ = p;
      input.pointerMove(p);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e.button != 0 || !held_ || byFinger_) return false;
      up(input, p);
      return true;
    default:
      return false;
  }
}

// Sends nothing unless a press is held, so a second call has no effect.
void InputTranslator::cancel(Input& input) {
  if (!held_) return;
  // Lifted off the screen, so no button takes the broken press for a tap.
  const Vec2 off(-1, -1);
  input.pointerMove(off);
  up(input, off);
}

}  // namespace pl
