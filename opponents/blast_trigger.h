#pragma once
// A barrel: the ball's touch makes it explode, and every opponent inside the blast volume
// during the following second is put out of play, which clears the way for a pass. The blast
// neither stops the ball nor ends the attempt.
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
  void visitHandles(pl::HandleVisitor& v) override { v(NormalCollider, BlastCollider, Blast, mesh_, NMA); }
  pl::SequenceHandle BlastSequence;

  static constexpr float kBlastSeconds = 1.0f;  // how long the blast volume reaches opponents

  void awake() override;
  void onTriggerStay(pl::Collider& other) override;

  void BlastIt();
  void MakeitOffBlast(float time);  // the blast volume goes off after `time` seconds

 private:
  pl::Sequence DelayOffBlast(float time);
};

}  // namespace passline
