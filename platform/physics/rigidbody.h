#pragma once
// A rigid body: moves its object (and the colliders on it and its children) under gravity,
// forces and contacts. A kinematic body is moved only by code, yet pushes dynamic bodies
// and reports trigger overlaps.
//
// Each physics step, a dynamic body integrates
//   velocity <- (velocity + (gravity + force/mass + acceleration) * dt) * max(0, 1 - drag * dt)
//   position <- position + velocity * dt
// then contacts correct both. Its pose is read from the transform at the start of each step,
// so positions written by code are seen by the next step, and written back after it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/world_link.h"

namespace pl {

enum class ForceMode {
  Force,           // mass-scaled, spread over the next step: velocity += F / m * dt
  Acceleration,    // over the next step, mass ignored: velocity += F * dt
  Impulse,         // at once, mass-scaled: velocity += F / m
  VelocityChange,  // at once, mass ignored: velocity += F
};

class Rigidbody final : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float mass);  // > 0; other values are refused with an error
  float drag() const { return drag_; }
  void setDrag(float drag);  // >= 0
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);  // turning it on clears the velocities
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);  // contacts and torques no longer turn the body

  Vec3 velocity() const { return state_.velocity; }
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const { return state_.angularVelocity; }  // radians per second
  void setAngularVelocity(const Vec3& w);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps: it is not simulated until touched, pushed or moved.
  bool isSleeping() const { return state_.sleeping; }
  void wakeUp();
  void sleep();

  bool registered() const { return link_.registered(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  bool dynamic() const { return !isKinematic_; }

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;

  // Simulation state; a clone starts at rest.
  struct State {
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    Vec3 force{0, 0, 0};         // Force mode, applied by the next step
    Vec3 acceleration{0, 0, 0};  // Acceleration mode
    Vec3 torque{0, 0, 0};
    Vec3 angularAcceleration{0, 0, 0};
    Vec3 angularImpulse{0, 0, 0};  // needs the inertia, which the step works out
    bool sleeping = false;
    float restTime = 0;          // how long it has been slower than the sleep thresholds
    // The pose the world last wrote (to tell code's writes apart) or last read (kinematic).
    bool havePose = false;
    Vec3 lastPosition{0, 0, 0};
    Quat lastRotation{1, 0, 0, 0};
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = default;
  } state_;
  WorldLink link_;
};

}  // namespace pl
