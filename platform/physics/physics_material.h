#pragma once
// Surface response of a collider in contacts: friction and bounciness.

namespace pl {

struct PhysicsMaterial {
  float friction = 0.6f;    // Coulomb coefficient; the pair uses the mean of both
  float bounciness = 0.0f;  // 0 = no bounce, 1 = elastic; the pair uses the larger one
};

}  // namespace pl
