#pragma once
// A sphere collider.
#include "platform/physics/collider.h"

namespace pl {

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  WorldShape worldShape() const override;

 protected:
  bool validate() const override;
};

}  // namespace pl
