#include "platform/core/input.h"

namespace pl {

void Input::pointerDown(Vec2 pos) {
  rawPos_ = pos;
  if (!rawDown_) downEvent_ = true;
  rawDown_ = true;
}

void Input::pointerMove(Vec2 pos) { rawPos_ = pos; }

void Input::pointerUp(Vec2 pos) {
  rawPos_ = pos;
  if (rawDown_) upEvent_ = true;
  rawDown_ = false;
}

void Input::sample() {
  // A press and release inside one frame still show as a press and a release.
  pressed_ = downEvent_;
  released_ = upEvent_ && (held_ || downEvent_);
  held_ = rawDown_;
  if (pressed_) consumedByUi_ = false;
  position_ = rawPos_;
  downEvent_ = upEvent_ = false;
}

}  // namespace pl
