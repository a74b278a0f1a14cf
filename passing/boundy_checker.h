#pragma once
// A volume along the pitch's edge: the ball entering it has left the pitch. The ball stops
// (or rolls on under physics, for a volume set so) and the level is lost.
#include "platform/core/behaviour.h"

namespace passline {

class BoundyChecker : public pl::Behaviour {
 public:
  bool move = false;  // the ball is pushed on by physics once it crossed

  static constexpr float kRollOnDrag = 2.0f;
  static constexpr float kRollOnPush = 1.0f;  // units per second along the ball's heading

  void onTriggerEnter(pl::Collider& other) override;
};

}  // namespace passline
