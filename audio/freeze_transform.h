#pragma once
// Holds an object's local yaw at a fixed angle whatever turns it; its pitch and roll are left
// alone.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace passline {

class FreezeTransform : public pl::Behaviour {
 public:
  bool FreezeRotationY = true;
  float FreezeYPosition = 0;  // the local yaw it is held at, in degrees
  pl::Vec3 rot{0, 0, 0};

  void update() override;
};

}  // namespace passline
