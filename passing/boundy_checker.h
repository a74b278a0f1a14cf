#pragma once
// A volume along the pitch's edge: the ball entering it loses the level. Its reaction arrives
// with the ball-side detectors.
#include "platform/core/behaviour.h"

namespace passline {

class BoundyChecker : public pl::Behaviour {
 public:
  bool move = false;  // the ball is pushed on by physics once it crossed
};

}  // namespace passline
