#pragma once
// A barrel: the ball's touch makes it explode and puts the opponents in the blast out of play.
// The blast arrives with the field hazards; here the barrel carries its parts.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Collider;
class GameObject;
class MeshRenderer;
class NavAgent;
}  // namespace pl

namespace passline {

class BlastTrigger : public pl::Behaviour {
 public:
  pl::Handle<pl::Collider> NormalCollider;  // the intact barrel's volume
  pl::Handle<pl::Collider> BlastCollider;   // the blast volume, off until the blast
  bool blast = false;
  bool allow = false;
  pl::Handle<pl::GameObject> Blast;  // the explosion effect
  pl::Handle<pl::MeshRenderer> mesh_;
  pl::Handle<pl::NavAgent> NMA;
  pl::SequenceHandle BlastSequence;
};

}  // namespace passline
