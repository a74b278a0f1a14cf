#pragma once
// Where a physics component is registered in the world. A copy (a clone of the component)
// starts unregistered: it registers itself when it is enabled.
#include <cstdint>

namespace pl {

class PhysicsWorld;
class Rigidbody;

struct WorldLink {
  PhysicsWorld* world = nullptr;
  int32_t slot = -1;
  Rigidbody* body = nullptr;  // a collider's: the body it moves with

  WorldLink() = default;
  WorldLink(const WorldLink&) {}
  WorldLink& operator=(const WorldLink&) = delete;
  bool registered() const { return world != nullptr; }
};

}  // namespace pl
