/*
 * Starts the part's looping tween towards EndAnimationVector, after pausing what it may still run
 * so that two do not drive it together; an unrecognised Decide starts nothing.
 */
#include "opponents/hurdles_handler.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace passline {

void HurdlesHandler::MoveAnimation() {
  if (!ObjtoAnimate) return;
  pl::GameObject& part = *ObjtoAnimate;
  pl::tween::pause(part);
  pl::TweenRef leg;
  if (Decide == Direction::Rotation) leg = pl::tween::rotateLocal(part, EndAnimationVector, speed, pl::RotateMode::Fast);
  else if (Decide == Direction::Move) leg = pl::tween::moveLocal(part, EndAnimationVector, speed);
  else return;
  leg.setEase(ease).setLoops(LoopCount, loopType);
}

}  // namespace passline
