#include "platform/physics/contact_solver.h"

#include "platform/physics/shape.h"

namespace pl {

namespace {

using Row = SolverContact::Row;

Row makeRow(const SolverBody& a, const SolverBody& b, const Vec3& ra, const Vec3& rb, const Vec3& dir) {
  Row r;
  r.dir = dir;
  r.armA = glm::cross(ra, dir);
  r.armB = glm::cross(rb, dir);
  r.turnA = a.invInertia * r.armA;
  r.turnB = b.invInertia * r.armB;
  float k = a.invMass + b.invMass + glm::dot(r.armA, r.turnA) + glm::dot(r.armB, r.turnB);
  r.mass = k > 1e-12f ? 1.0f / k : 0.0f;
  return r;
}

// Speed of b relative to a along the row (positive: separating).
inline float rowSpeed(const Row& r, const Vec3& va, const Vec3& wa, const Vec3& vb, const Vec3& wb) {
  return glm::dot(vb - va, r.dir) + glm::dot(wb, r.armB) - glm::dot(wa, r.armA);
}

inline void applyRow(const Row& r, float impulse, Vec3& va, Vec3& wa, float invMassA, Vec3& vb, Vec3& wb, float invMassB) {
  va -= r.dir * (impulse * invMassA);
  wa -= r.turnA * impulse;
  vb += r.dir * (impulse * invMassB);
  wb += r.turnB * impulse;
}

void applyVelocityRow(SolverBody& a, SolverBody& b, const Row& r, float impulse) {
  applyRow(r, impulse, a.velocity, a.angularVelocity, a.invMass, b.velocity, b.angularVelocity, b.invMass);
}

float velocitySpeed(const SolverBody& a, const SolverBody& b, const Row& r) {
  return rowSpeed(r, a.velocity, a.angularVelocity, b.velocity, b.angularVelocity);
}

void prepare(std::vector<SolverBody>& bodies, SolverContact& c, const SolverSettings& s) {
  const SolverBody& a = bodies[c.a];
  const SolverBody& b = bodies[c.b];
  Vec3 ra = c.point - a.position;
  Vec3 rb = c.point - b.position;
  Vec3 t1 = geom::perpendicular(c.normal);
  Vec3 t2 = glm::cross(c.normal, t1);
  c.normalRow = makeRow(a, b, ra, rb, c.normal);
  c.tangentRow1 = makeRow(a, b, ra, rb, t1);
  c.tangentRow2 = makeRow(a, b, ra, rb, t2);
  float closing = rowSpeed(c.normalRow, a.startVelocity, a.startAngular, b.startVelocity, b.startAngular);
  c.bounceSpeed = closing < -s.bounceThreshold ? -c.bounciness * closing : 0.0f;
  c.pushImpulse = 0;
}

void warmStart(std::vector<SolverBody>& bodies, const SolverContact& c) {
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  applyVelocityRow(a, b, c.normalRow, c.normalImpulse);
  applyVelocityRow(a, b, c.tangentRow1, c.tangentImpulse1);
  applyVelocityRow(a, b, c.tangentRow2, c.tangentImpulse2);
}

// Returns the largest change of relative speed it made, to tell when the rounds converge.
float solveVelocity(std::vector<SolverBody>& bodies, SolverContact& c, float dt) {
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  // Locals for the three rows: the bodies are written once, at the end.
  Vec3 va = a.velocity, wa = a.angularVelocity, vb = b.velocity, wb = b.angularVelocity;
  const float ma = a.invMass, mb = b.invMass;
  // Friction first, limited by the normal impulse of the previous round: the normal row
  // solved last has the final word on non-penetration.
  float limit = c.friction * c.normalImpulse;
  const Row& t1 = c.tangentRow1;
  float old1 = c.tangentImpulse1;
  c.tangentImpulse1 = std::clamp(old1 - t1.mass * rowSpeed(t1, va, wa, vb, wb), -limit, limit);
  applyRow(t1, c.tangentImpulse1 - old1, va, wa, ma, vb, wb, mb);
  const Row& t2 = c.tangentRow2;
  float old2 = c.tangentImpulse2;
  c.tangentImpulse2 = std::clamp(old2 - t2.mass * rowSpeed(t2, va, wa, vb, wb), -limit, limit);
  applyRow(t2, c.tangentImpulse2 - old2, va, wa, ma, vb, wb, mb);

  // Across a gap the bodies may still approach by the gap's width this step.
  const Row& n = c.normalRow;
  float allowed = c.depth < 0 ? c.depth / dt : 0.0f;
  float oldN = c.normalImpulse;
  c.normalImpulse = std::max(0.0f, oldN + n.mass * (allowed - rowSpeed(n, va, wa, vb, wb)));
  applyRow(n, c.normalImpulse - oldN, va, wa, ma, vb, wb, mb);
  a.velocity = va;
  a.angularVelocity = wa;
  b.velocity = vb;
  b.angularVelocity = wb;
  float change = std::fabs(c.normalImpulse - oldN) / std::max(n.mass, 1e-12f);
  change = std::max(change, std::fabs(c.tangentImpulse1 - old1) / std::max(t1.mass, 1e-12f));
  return std::max(change, std::fabs(c.tangentImpulse2 - old2) / std::max(t2.mass, 1e-12f));
}

// Bounces once the contact has been made to hold: only a contact that pushed has met.
void restitute(std::vector<SolverBody>& bodies, SolverContact& c) {
  if (c.bounceSpeed <= 0 || c.normalImpulse <= 0) return;
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  float oldN = c.normalImpulse;
  c.normalImpulse = std::max(0.0f, oldN + c.normalRow.mass * (c.bounceSpeed - velocitySpeed(a, b, c.normalRow)));
  applyVelocityRow(a, b, c.normalRow, c.normalImpulse - oldN);
}

void solvePosition(std::vector<SolverBody>& bodies, SolverContact& c, float dt, const SolverSettings& s) {
  SolverBody& a = bodies[c.a];
  SolverBody& b = bodies[c.b];
  float target = s.correctionRate / dt * std::max(0.0f, c.depth - s.allowedPenetration);
  if (target <= 0 && c.pushImpulse <= 0) return;
  const Row& r = c.normalRow;
  float speed = rowSpeed(r, a.pushVelocity, a.pushAngular, b.pushVelocity, b.pushAngular);
  float old = c.pushImpulse;
  c.pushImpulse = std::max(0.0f, old + r.mass * (target - speed));
  applyRow(r, c.pushImpulse - old, a.pushVelocity, a.pushAngular, a.invMass, b.pushVelocity, b.pushAngular, b.invMass);
}

}  // namespace

void solveContacts(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float dt,
                   const SolverSettings& settings) {
  if (contacts.empty() || dt <= 0) return;
  // All contacts are prepared before any impulse lands: the bounce test reads velocities
  // as they were at the start of the step.
  for (SolverContact& c : contacts) prepare(bodies, c, settings);
  for (const SolverContact& c : contacts) warmStart(bodies, c);
  for (int it = 0; it < settings.velocityIterations; ++it) {
    float change = 0;
    for (SolverContact& c : contacts) change = std::max(change, solveVelocity(bodies, c, dt));
    if (change < settings.convergedSpeed) break;  // another round would change nothing visible
  }
  for (SolverContact& c : contacts) restitute(bodies, c);
  for (int it = 0; it < settings.positionIterations; ++it)
    for (SolverContact& c : contacts) solvePosition(bodies, c, dt, settings);
}

}  // namespace pl
