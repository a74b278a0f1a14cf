/*
 * Registers valid colliders with the physics world on enable, removes them on disable, and
 * supplies the shared pose for shapes.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace pl {

void Collider::onEnable() {
  if (!validate()) return;
  if (PhysicsWorld* w = PhysicsWorld::require(engine(), "a collider")) w->addCollider(*this);
}

void Collider::onDisable() {
  if (link_.world) link_.world->removeCollider(*this);
}

Collider::Pose Collider::pose() const {
  const Transform& t = transform();
  Quat rotation = t.rotation();
  Vec3 scale = glm::abs(t.lossyScale());
  // Scaled before rotating: at scale 2, center (1, 0, 0) lies 2 units along the turned x axis.
  return {t.position() + rotation * (center * scale), rotation, scale};
}

}  // namespace pl
