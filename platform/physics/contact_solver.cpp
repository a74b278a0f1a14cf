#include "platform/physics/contact_solver.h"

#include "platform/physics/shape.h"

namespace pl {

namespace {

float effectiveMass(const SolverBody& a, const SolverBody& b, const Vec3& ra, const Vec3& rb, const Vec3& dir) {
  Vec3 ca = glm::cross(ra, dir), cb = glm::cross(rb, dir);
  float k = a.invMass + b.invMass + glm::dot(ca, a.invInertia * ca) + glm::dot(cb, b.invInertia * cb);
  return k > 1e-12f ? 1.0f / k : 0.0f;
}

Vec3 relativeVelocity(const SolverBody& a, const SolverBody& b, const SolverContact& c) {
  return b.velocity + glm::cross(b.angularVelocity, c.rb) - a.velocity - glm::cross(a.angularVelocity, c.ra);
}

void applyImpulse(SolverBody& a, SolverBody& b, const SolverContact& c, const Vec3& impulse) {
  a.velocity -= impulse * a.invMass;
  a.angularVelocity -= a.invInertia * glm::cross(c.ra, impulse);
  b.velocity += impulse * b.invMass;
  b.angularVelocity += b.invInertia * glm::cross(c.rb, impulse);
}

void prepare(std::vector<SolverBody>& bodies, SolverContact& c, const SolverSettings& s) {
  const SolverBody& a = bodies[c.a];
  const SolverBody& b = bodies[c.b];
  c.ra = c.point - a.position;
  c.rb = c.point - b.position;
  c.tangent1 = geom::perpendicular(c.normal);
  c.tangent2 = glm::cross(c.normal, c.tangent1);
  c.normalMass = effectiveMass(a, b, c.ra, c.rb, c.normal);
  c.tangentMass1 = effectiveMass(a, b, c.ra, c.rb, c.tangent1);
  c.tangentMass2 = effectiveMass(a, b, c.ra, c.rb, c.tangent2);
  Vec3 startRelative = b.startVelocity + glm::cross(b.startAngular, c.rb) - a.startVelocity -
                       glm::cross(a.startAngular, c.ra);
  float closing = glm::dot(startRelative, c.normal);
  c.bounceSpeed = closing < -s.bounceThreshold ? -c.bounciness * closing : 0.0f;
  c.pushImpulse = 0;
}

void warmStart(std::vector<SolverBody>& bodies, const SolverContact& c) {
  Vec3 p = c.normal * c.normalImpulse + c.tangent1 * c.tangentImpulse1 + c.tangent2 * c.tangentImpulse2;
  if (glm::dot(p, p) > 0) applyImpulse(bodies[c.a], bodies[c.b], c, p);
}

void solveVelocity(std::vector<SolverBody>& bodies, SolverContact& c, float dt) {
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  // Friction first, limited by the normal impulse of the previous round: the normal row
  // solved last has the final word on non-penetration.
  float limit = c.friction * c.normalImpulse;
  Vec3 dv = relativeVelocity(a, b, c);
  float l1 = -c.tangentMass1 * glm::dot(dv, c.tangent1);
  float old1 = c.tangentImpulse1;
  c.tangentImpulse1 = std::clamp(old1 + l1, -limit, limit);
  float l2 = -c.tangentMass2 * glm::dot(dv, c.tangent2);
  float old2 = c.tangentImpulse2;
  c.tangentImpulse2 = std::clamp(old2 + l2, -limit, limit);
  applyImpulse(a, b, c, c.tangent1 * (c.tangentImpulse1 - old1) + c.tangent2 * (c.tangentImpulse2 - old2));

  // Across a gap the bodies may still approach by the gap's width this step.
  float allowed = c.depth < 0 ? c.depth / dt : 0.0f;
  dv = relativeVelocity(a, b, c);
  float ln = c.normalMass * (allowed - glm::dot(dv, c.normal));
  float oldN = c.normalImpulse;
  c.normalImpulse = std::max(0.0f, oldN + ln);
  applyImpulse(a, b, c, c.normal * (c.normalImpulse - oldN));
}

// Bounces once the contact has been made to hold: only a contact that pushed has met.
void restitute(std::vector<SolverBody>& bodies, SolverContact& c) {
  if (c.bounceSpeed <= 0 || c.normalImpulse <= 0) return;
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  float ln = c.normalMass * (c.bounceSpeed - glm::dot(relativeVelocity(a, b, c), c.normal));
  float oldN = c.normalImpulse;
  c.normalImpulse = std::max(0.0f, oldN + ln);
  applyImpulse(a, b, c, c.normal * (c.normalImpulse - oldN));
}

void solvePosition(std::vector<SolverBody>& bodies, SolverContact& c, float dt, const SolverSettings& s) {
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  float target = s.correctionRate / dt * std::max(0.0f, c.depth - s.allowedPenetration);
  if (target <= 0 && c.pushImpulse <= 0) return;
  Vec3 dv = b.pushVelocity + glm::cross(b.pushAngular, c.rb) - a.pushVelocity - glm::cross(a.pushAngular, c.ra);
  float l = c.normalMass * (target - glm::dot(dv, c.normal));
  float old = c.pushImpulse;
  c.pushImpulse = std::max(0.0f, old + l);
  Vec3 p = c.normal * (c.pushImpulse - old);
  a.pushVelocity -= p * a.invMass;
  a.pushAngular -= a.invInertia * glm::cross(c.ra, p);
  b.pushVelocity += p * b.invMass;
  b.pushAngular += b.invInertia * glm::cross(c.rb, p);
}

}  // namespace

void solveContacts(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float dt,
                   const SolverSettings& settings) {
  if (contacts.empty() || dt <= 0) return;
  // All contacts are prepared before any impulse lands: the bounce test reads velocities
  // as they were at the start of the step.
  for (SolverContact& c : contacts) prepare(bodies, c, settings);
  for (const SolverContact& c : contacts) warmStart(bodies, c);
  for (int it = 0; it < settings.velocityIterations; ++it)
    for (SolverContact& c : contacts) solveVelocity(bodies, c, dt);
  for (SolverContact& c : contacts) restitute(bodies, c);
  for (int it = 0; it < settings.positionIterations; ++it)
    for (SolverContact& c : contacts) solvePosition(bodies, c, dt, settings);
}

}  // namespace pl
