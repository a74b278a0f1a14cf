#pragma once
// A capsule collider.
#include "platform/physics/collider.h"

namespace pl {

// A capsule along one local axis (0 = x, 1 = y, 2 = z); height includes both end caps. The
// radius scales with the larger of the two other axes of the object's scale.
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  WorldShape worldShape() const override;

 protected:
  bool validate() const override;
};

}  // namespace pl
