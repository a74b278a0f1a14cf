#pragma once
// A distance marker behind the goal: one stretch of the back area, numbered in feet. Its
// measuring arrives with the ball-side detectors; the stadium numbers the markers.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class FootCalculator : public pl::Behaviour {
 public:
  int index = 0;
  pl::Handle<pl::Transform> StartPoint;  // start of the measured stretch
  pl::Handle<pl::Transform> EndPoint;    // its end
  pl::Vec3 Start{0, 0, 0};
  pl::Vec3 End{0, 0, 0};
  float totaldistance = 0;
  float distance = 0;
  float number = 10;  // feet at the start of the stretch
  bool lock = false;
};

}  // namespace passline
