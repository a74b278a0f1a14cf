#pragma once
// The markers of one pitch piece: its two borders, the spots at the goal end, and its collider.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Collider;
class Transform;
}  // namespace pl

namespace passline {

class PlayAreaInfo : public pl::Behaviour {
 public:
  pl::Handle<pl::Transform> InitialEdge;          // start-of-pitch border, first piece only
  pl::Handle<pl::Transform> FinalEdge;            // end-of-pitch border, last piece only
  pl::Handle<pl::Transform> GoalPosition;         // the goal's spot on the last piece
  pl::Handle<pl::Transform> GoalKeeperPosition;   // the goalkeeper's spot
  pl::Handle<pl::Transform> PenaltyKickPosition;  // the penalty-kick player's spot
  pl::Handle<pl::Transform> HitPointPosition;     // the shot meter's spot
  pl::Handle<pl::Transform> MainCollider;         // kept by the first piece, stretched over all
  pl::Handle<pl::Collider> StartColider;          // switched on for the first piece
  void visitHandles(pl::HandleVisitor& v) override {
    v(InitialEdge, FinalEdge, GoalPosition, GoalKeeperPosition, PenaltyKickPosition, HitPointPosition, MainCollider,
      StartColider);
  }
};

}  // namespace passline
