#pragma once
// A behaviour: game logic attached to a scene object, called by the engine's frame loop.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace pl {

class Collider;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);  // a clone starts fresh: not started, no sequences

  bool isBehaviour() const final { return true; }

  // Starts a timed sequence; it runs at once up to its first wait. On an object that is not
  // active the sequence is not started, an error is logged and the handle is empty.
  SequenceHandle startSequence(Sequence&& sequence);
  void stopSequence(SequenceHandle handle);  // harmless on an empty or finished handle
  void stopAllSequences();

  virtual void start() {}        // once, before the first per-frame update
  virtual void update() {}       // every frame
  virtual void fixedUpdate() {}  // every physics step, before the simulation
  virtual void lateUpdate() {}   // every frame, after all other per-frame work
  // Trigger callbacks (see PhysicsWorld: a pair needs a trigger and a rigid body, kinematic
  // or not, on one side), delivered even while this behaviour is disabled.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  // A clip event calls a named operation; return true when this behaviour has it.
  virtual bool onAnimationEvent(std::string_view /*name*/) { return false; }

  bool started() const { return started_; }

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace pl
