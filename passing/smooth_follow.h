#pragma once
// The game camera's follow: every frame, after all other per-frame work, it stands behind and
// above the followed object and looks at it, smoothing its yaw and height.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class SmoothFollow : public pl::Behaviour {
 public:
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;
  float ZPositionAddition = 0;
  pl::Vec3 pos{0, 0, 0};
  pl::Handle<pl::Transform> obj;
  pl::Handle<pl::Transform> followobject;
  void visitHandles(pl::HandleVisitor& v) override { v(obj, followobject); }

  void start() override;
  void lateUpdate() override;
  void SetFollowObject(pl::Transform* t) { followobject = t; }
};

}  // namespace passline
