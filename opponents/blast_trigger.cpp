/*
 * The first stay contact with the ball sets blast and runs BlastIt, which opens the blast volume
 * and starts the timer that closes it; later contacts knock down opponents instead.
 */
#include "opponents/blast_trigger.h"

#include "audio/sound_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/render/mesh_renderer.h"
#include "session/game_constraints.h"

namespace passline {

void BlastTrigger::awake() {
  NMA = gameObject().getComponent<pl::NavAgent>();
  if (NMA) NMA->isStopped = true;
}

// Opponents are passed over until blast is set, and the contact that sets it returns at once, so
// they are handled from the next call on.
void BlastTrigger::onTriggerStay(pl::Collider& other) {
  pl::GameObject& go = other.gameObject();
  if (!blast) {
    if (go.compareTag(Tags::FootBall)) {
      blast = true;
      BlastIt();
    }
    return;
  }
  if (!go.compareTag(Tags::Opponent)) return;
  AIController* ai = go.getComponent<AIController>();
  if (!ai) return;
  ai->injured = true;
  if (ai->agent) ai->agent->isStopped = true;
  if (ai->AC) {
    if (ai->AC->animator) ai->AC->animator->setSpeed(1);
    ai->AC->PlayFallAnimation();
  }
  if (ai->GuardPlayer) ai->StopGuardPlayer();
}

void BlastTrigger::BlastIt() {
  if (BlastCollider) BlastCollider->setEnabled(true);
  MakeitOffBlast(kBlastSeconds);
  if (Blast) Blast->setActive(true);
  if (service<SoundManager>()) service<SoundManager>()->PlayBlastSound();
  // The intact look may be a whole model under the barrel (hoops and all): it goes as one.
  if (mesh_) {
    // Deactivating the barrel's own object would take this behaviour and its colliders out of play
    // too, so there only the renderer goes off.
    if (&mesh_->gameObject() != &gameObject()) mesh_->gameObject().setActive(false);
    else mesh_->setEnabled(false);
  }
  if (NormalCollider) NormalCollider->setEnabled(false);
}

void BlastTrigger::MakeitOffBlast(float time) {
  // Ends an earlier countdown, which would otherwise close the volume before the new time is up.
  stopSequence(BlastSequence);
  BlastSequence = startSequence(DelayOffBlast(time));
}

pl::Sequence BlastTrigger::DelayOffBlast(float time) {
  co_await pl::wait(time);
  if (BlastCollider) BlastCollider->setEnabled(false);
}

}  // namespace passline
