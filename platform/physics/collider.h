#pragma once
// A volume that takes part in contacts, triggers, ray casts and overlap queries. Its shape
// is posed by its object's world transform and scaled by the object's lossy scale; its layer
// is the object's layer. A collider whose object (or a parent) carries a rigid body moves
// with that body; without one it is static.
#include <memory>

#include "platform/core/component.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/shape.h"
#include "platform/physics/world_link.h"

namespace pl {

class Rigidbody;

class Collider : public Component {
 public:
  Vec3 center{0, 0, 0};  // offset of the shape in the object's local space
  bool isTrigger = false;  // reports overlaps instead of pushing back
  std::shared_ptr<PhysicsMaterial> material;  // null: the world's default material

  // The body this collider moves with: the nearest enabled one on its object or a parent,
  // settled when the collider or the body is enabled. Null for a static collider.
  Rigidbody* attachedRigidbody() const { return link_.body; }
  bool registered() const { return link_.registered(); }  // enabled on a live object

  virtual WorldShape worldShape() const = 0;  // the volume at the transform's current pose
  Aabb bounds() const { return worldShape().bounds(); }
  Vec3 closestPoint(const Vec3& p) const { return worldShape().closestPoint(p); }

  void onEnable() override;
  void onDisable() override;

 protected:
  // World pose of the shape's centre, the object's rotation and its absolute lossy scale.
  struct Pose {
    Vec3 center;
    Quat rotation;
    Vec3 scale;
  };
  Pose pose() const;
  virtual bool validate() const = 0;  // logs and returns false when a dimension is unusable

 private:
  friend class PhysicsWorld;
  WorldLink link_;
};

}  // namespace pl
