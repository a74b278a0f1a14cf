#pragma once
// A box collider.
#include "platform/physics/collider.h"

namespace pl {

// A box of the given size (in the object's local units), centred on center.
class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};
  WorldShape worldShape() const override;

 protected:
  bool validate() const override;
};

}  // namespace pl
