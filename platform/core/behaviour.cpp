/*
 * Forwards a behaviour's sequence calls to the engine's scheduler and names the behaviour as their
 * owner, so that all its sequences can be stopped together.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pl {

Behaviour::Behaviour(const Behaviour& other) : Component(other) {}

SequenceHandle Behaviour::startSequence(Sequence&& sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  if (!gameObject().activeInHierarchy() || gameObject().isDestroyed()) {
    log::error(Err::SequenceOnInactive, "Sequence not started: the object '{}' is inactive", gameObject().name());
    // release() has taken the handle out of the Sequence, so the refusal path must destroy it
    // here.
    h.destroy();
    return {};
  }
  return engine().sequences().start(*this, h);
}

void Behaviour::stopSequence(SequenceHandle handle) {
  if (handle) engine().sequences().stop(handle);
}

void Behaviour::stopAllSequences() { engine().sequences().stopAllOf(*this); }

}  // namespace pl
