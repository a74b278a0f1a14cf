#pragma once
// Sequential-impulse contact solver: normal impulses, Coulomb friction on two tangents, a
// restitution pass, and penetration removed by a separate position pass (split impulses),
// so that pushing bodies apart adds no energy to their velocities. Contacts with a gap
// (predictive ones) let the bodies close the gap within the step but not pass it, so a fast
// body stops at a surface instead of being found inside it a step late.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pl {

// A body as the solver sees it. Index 0 of the body list is the static world.
struct SolverBody {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};
  // Before this step's gravity and forces: bounces are judged by these, or a body resting
  // on the ground would keep hopping on the speed one step of gravity gives it.
  Vec3 startVelocity{0, 0, 0};
  Vec3 startAngular{0, 0, 0};
  Vec3 pushVelocity{0, 0, 0};  // position correction only, never kept as velocity
  Vec3 pushAngular{0, 0, 0};
  float invMass = 0;           // 0: not moved by contacts (static, kinematic, asleep)
  Mat3 invInertia{0.0f};       // world space
};

struct SolverContact {
  uint32_t a = 0, b = 0;  // solver body indices; the normal points from a to b
  uint64_t pair = 0;      // which two colliders touch, for carrying impulses to the next step
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float depth = 0;  // negative: the gap of a predictive contact
  float friction = 0;
  float bounciness = 0;
  // The impulses of the same contact in the last step, if it existed: applied first (warm
  // start), so a resting stack starts each step close to its answer.
  float normalImpulse = 0, tangentImpulse1 = 0, tangentImpulse2 = 0;
  // Worked out by the solver. A row is one direction of impulse (normal, two tangents)
  // with its lever arms, so the iterations need no cross products or inertia products.
  struct Row {
    Vec3 dir{0.0f};
    Vec3 armA{0.0f}, armB{0.0f};    // ra x dir, rb x dir
    Vec3 turnA{0.0f}, turnB{0.0f};  // the inverse inertias times the arms
    float mass = 0;                 // effective mass along dir
  };
  Row normalRow, tangentRow1, tangentRow2;
  float bounceSpeed = 0;
  float pushImpulse = 0;
};

struct SolverSettings {
  int velocityIterations = 10;   // at most: rounds stop once no contact changes much
  float convergedSpeed = 1e-3f;  // units per second
  int positionIterations = 3;
  float bounceThreshold = 0.5f;  // closing speeds below this do not bounce, so bodies settle
  float predictiveDistance = 0.004f;  // contacts are made this much before shapes touch
  float allowedPenetration = 0.0005f;
  float correctionRate = 0.4f;   // share of the remaining penetration removed per step
};

void solveContacts(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float dt,
                   const SolverSettings& settings);

}  // namespace pl
