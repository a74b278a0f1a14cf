#pragma once
// A component: a piece of state and behaviour attached to a scene object.
#include "platform/core/object.h"

namespace pl {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies fields, not the engine's bookkeeping
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);  // runs the enable/disable hook when that changes what is live
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, called by the engine (see Engine for the order).
  virtual void awake() {}      // once, when the object is first active
  virtual void onEnable() {}   // each time the component becomes live
  virtual void onDisable() {}  // each time it stops being live, and before destruction
  virtual void onDestroy() {}  // once, when the object or component is destroyed

  virtual bool isBehaviour() const { return false; }

 protected:
  // Components that have no enable flag of their own (the transform) always read enabled.
  bool enabled_ = true;

 private:
  friend class GameObject;
  friend class Engine;
  using Cloner = Component* (*)(const Component&);
  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  bool awoken_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
};

}  // namespace pl
