#pragma once
// A navigation agent: a walking speed and a stop switch, and, when given a destination, a
// straight walk to it across the ground plane (the agent keeps its own height). The levels
// have no obstacles to walk around, so there is no path finding. An agent is not a rigid
// body: its object's trigger volumes report only against colliders that have one (give the
// walker a kinematic Rigidbody to meet static volumes).
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace pl {

class NavAgent final : public Behaviour {
 public:
  float speed = 3.5f;             // units per second
  float stoppingDistance = 0.0f;  // arrives this far from the destination
  bool isStopped = false;         // a stopped agent keeps its destination but does not walk

  void setDestination(const Vec3& target);
  void resetPath();  // forgets the destination
  bool hasPath() const { return hasDestination_; }
  Vec3 destination() const { return destination_; }
  float remainingDistance() const;  // on the ground plane; 0 without a destination
  Vec3 velocity() const { return velocity_; }  // of the last frame's walk

  void update() override;

 private:
  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  bool hasDestination_ = false;
};

}  // namespace pl
