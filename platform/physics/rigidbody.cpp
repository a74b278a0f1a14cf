/*
 * Holds a rigid body's settings and gathers what code asks of it until the physics step uses it.
 * Setters refuse bad numbers with a logged error and keep the old value, so the step does not meet
 * a NaN from them. Forces and accelerations add up in the state, while linear impulses and
 * velocity changes act on the velocity at once. Pushing a body also wakes it, since a sleeping one
 * is not simulated.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace pl {

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::setMass(float mass) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too. Zero must stay out because addForce divides by the mass.
  if (!(mass > 0) || !std::isfinite(mass)) {
    log::error(Err::BodyBadSetting, "Rigidbody on '{}': mass {} refused; it must be a positive number (kept {})",
               gameObject().name(), mass, mass_);
    return;
  }
  mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    log::error(Err::BodyBadSetting, "Rigidbody on '{}': drag {} refused; it must be zero or more (kept {})", gameObject().name(), drag, drag_);
    return;
  }
  drag_ = drag;
}

void Rigidbody::setAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    log::error(Err::BodyBadSetting, "Rigidbody on '{}': angular drag {} refused; it must be zero or more (kept {})", gameObject().name(),
               drag, angularDrag_);
    return;
  }
  angularDrag_ = drag;
}

void Rigidbody::setUseGravity(bool on) {
  // A body asleep in mid-air would otherwise stay there after gravity is turned on.
  if (on != useGravity_) wakeUp();
  useGravity_ = on;
}

void Rigidbody::setKinematic(bool on) {
  // Setting the same mode again must not stop a moving body, as the lines below clear its
  // velocities on a change either way.
  if (on == isKinematic_) return;
  isKinematic_ = on;
  state_.velocity = state_.angularVelocity = Vec3(0.0f);
  state_.havePose = false;  // the pose memory means something else in each mode
  wakeUp();
}

void Rigidbody::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) state_.angularVelocity = Vec3(0.0f);
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!finite(v)) {
    log::error(Err::BodyBadVector, "Rigidbody on '{}': velocity is not a finite vector; ignored", gameObject().name());
    return;
  }
  state_.velocity = v;
  wakeUp();
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) {
    log::error(Err::BodyBadVector, "Rigidbody on '{}': angular velocity is not a finite vector; ignored", gameObject().name());
    return;
  }
  // A body with frozen rotation keeps zero spin whatever is asked, but is still woken.
  state_.angularVelocity = freezeRotation_ ? Vec3(0.0f) : w;
  wakeUp();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (!finite(force)) {
    log::error(Err::BodyBadVector, "Rigidbody on '{}': force is not a finite vector; ignored", gameObject().name());
    return;
  }
  if (isKinematic_) return;  // code moves a kinematic body; forces do not
  // With mass 2 and a push of 10, Impulse adds 5 to the velocity now; Force adds 10 / 2 * dt in
  // the next step, 0.1 for a dt of 0.02. Repeated calls before a step add up.
  switch (mode) {
    case ForceMode::Force: state_.force += force; break;
    case ForceMode::Acceleration: state_.acceleration += force; break;
    case ForceMode::Impulse: state_.velocity += force / mass_; break;
    case ForceMode::VelocityChange: state_.velocity += force; break;
  }
  wakeUp();
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!finite(torque)) {
    log::error(Err::BodyBadVector, "Rigidbody on '{}': torque is not a finite vector; ignored", gameObject().name());
    return;
  }
  if (isKinematic_ || freezeRotation_) return;
  switch (mode) {
    case ForceMode::Force: state_.torque += torque; break;
    case ForceMode::Acceleration: state_.angularAcceleration += torque; break;
    // Held back for the step, unlike a linear impulse, which needs only the mass.
    case ForceMode::Impulse: state_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: state_.angularVelocity += torque; break;
  }
  wakeUp();
}

void Rigidbody::wakeUp() {
  state_.sleeping = false;
  // The rest timer restarts too, so a woken body must be slow for the whole sleep delay again
  // before it sleeps.
  state_.restTime = 0;
}

void Rigidbody::sleep() {
  if (isKinematic_) return;
  state_.sleeping = true;
  // Cleared so that a body woken later starts from rest instead of resuming its old motion.
  state_.velocity = state_.angularVelocity = Vec3(0.0f);
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::require(engine(), "a rigid body")) w->addBody(*this);
}

void Rigidbody::onDisable() {
  // Uses the stored link and not require, so a body without a world is passed over with no error.
  if (link_.world) link_.world->removeBody(*this);
}

}  // namespace pl
