#pragma once
// A hurdle in front of a team player: a part that slides or turns back and forth from the
// moment it is shown, with the designer's leg time, easing and loops.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_ref.h"

namespace pl {
class GameObject;
}

namespace passline {

class HurdlesHandler : public pl::Behaviour {
 public:
  enum class Direction { Move = 0, Rotation = 1 };

  Direction Decide = Direction::Move;
  pl::Vec3 EndAnimationVector{0, 0, 0};  // a local position (Move) or local Euler angles (Rotation)
  pl::Handle<pl::GameObject> ObjtoAnimate;
  void visitHandles(pl::HandleVisitor& v) override { v(ObjtoAnimate); }
  float speed = 1;  // seconds per leg
  pl::Ease ease = pl::Ease::Linear;
  int LoopCount = -1;
  pl::LoopType loopType = pl::LoopType::Yoyo;

  void onEnable() override { MoveAnimation(); }
  void MoveAnimation();  // the motion starts over from where the part stands

  bool IsDecideMove() const { return Decide == Direction::Move; }
  bool IsDecideRotate() const { return Decide == Direction::Rotation; }
};

}  // namespace passline
