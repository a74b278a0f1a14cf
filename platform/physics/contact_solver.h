#pragma once
// Sequential-impulse contact solver: normal impulses with restitution, Coulomb friction on
// two tangents, and penetration removed by a separate position pass (split impulses), so
// that pushing bodies apart adds no energy to their velocities.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pl {

// A body as the solver sees it. Index 0 of the body list is the static world.
struct SolverBody {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};
  Vec3 pushVelocity{0, 0, 0};  // position correction only, never kept as velocity
  Vec3 pushAngular{0, 0, 0};
  float invMass = 0;           // 0: not moved by contacts (static, kinematic, asleep)
  Mat3 invInertia{0.0f};       // world space
};

struct SolverContact {
  uint32_t a = 0, b = 0;  // solver body indices; the normal points from a to b
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float depth = 0;
  float friction = 0;
  float bounciness = 0;
  // Worked out by the solver.
  Vec3 ra{0.0f}, rb{0.0f}, tangent1{0.0f}, tangent2{0.0f};
  float normalMass = 0, tangentMass1 = 0, tangentMass2 = 0;
  float bounceSpeed = 0;
  float normalImpulse = 0, tangentImpulse1 = 0, tangentImpulse2 = 0, pushImpulse = 0;
};

struct SolverSettings {
  int velocityIterations = 8;
  int positionIterations = 4;
  float bounceThreshold = 0.5f;  // closing speeds below this do not bounce, so bodies settle
  float allowedPenetration = 0.0005f;
  float correctionRate = 0.4f;   // share of the remaining penetration removed per step
};

void solveContacts(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float dt,
                   const SolverSettings& settings);

}  // namespace pl
