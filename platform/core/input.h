#pragma once
// The pointer (a finger, or the mouse), in screen pixels with the origin at the top left.
// Front ends feed raw events; the frame loop samples them once per frame.
#include "platform/core/math.h"

namespace pl {

class Input {
 public:
  // Raw events from the front end or a script.
  void pointerDown(Vec2 pos);
  void pointerMove(Vec2 pos);
  void pointerUp(Vec2 pos);

  void sample();  // frame loop: turns the events since the last frame into this frame's state

  bool pressedThisFrame() const { return pressed_; }
  bool held() const { return held_; }
  bool releasedThisFrame() const { return released_; }
  Vec2 position() const { return position_; }
  // Set when a UI button took this press, so the pitch ignores it.
  bool consumedByUi() const { return consumedByUi_; }
  void setConsumedByUi(bool on) { consumedByUi_ = on; }

 private:
  bool rawDown_ = false;
  bool downEvent_ = false;
  bool upEvent_ = false;
  Vec2 rawPos_{0, 0};
  bool pressed_ = false, held_ = false, released_ = false;
  bool consumedByUi_ = false;
  Vec2 position_{0, 0};
};

}  // namespace pl
