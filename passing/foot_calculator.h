#pragma once
// A distance marker behind the goal: one stretch of the back area, numbered in feet. While the
// shot's ball lies in it, it measures how far the ball went (from `number` feet at the start
// of the stretch to `number` + 10 at its end), shows it and keeps the best in the store.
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
  void visitHandles(pl::HandleVisitor& v) override { v(StartPoint, EndPoint); }
  pl::Vec3 Start{0, 0, 0};
  pl::Vec3 End{0, 0, 0};
  float totaldistance = 0;
  float distance = 0;
  float number = 10;  // feet at the start of the stretch
  bool lock = false;

  static constexpr float kFeetPerStretch = 10.0f;

  void onTriggerStay(pl::Collider& other) override;
  void setpositions();  // captures the stretch, once

 private:
  void measure(const pl::Vec3& ball);
};

}  // namespace passline
