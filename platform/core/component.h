#pragma once
// A component: a piece of state and behaviour attached to a scene object.
#include <cstddef>

#include "platform/core/handle_visitor.h"
#include "platform/core/object.h"
#include "platform/core/services.h"

namespace pl {

class GameObject;
class Transform;
class Engine;
class MethodTable;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies fields, not the engine's bookkeeping
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  // The managers of this component's engine, and the one of type T (null while none is there).
  Services& services() const;
  template <class T>
  T* service() const {
    return services().template find<T>();
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);  // runs the enable/disable hook when that changes what is live
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, called by the engine (see Engine for the order).
  virtual void awake() {}      // once, when the object is first active
  virtual void onEnable() {}   // each time the component becomes live
  virtual void onDisable() {}  // each time it stops being live, and before destruction
  virtual void onDestroy() {}  // once, when the object or component is destroyed

  virtual bool isBehaviour() const { return false; }

  // Lists every handle this component keeps (see handle_visitor.h). A component that holds
  // handles overrides it, so that a clone's handles into its template name the matching
  // copies; a handle left out keeps naming the template, and cloning reports it (the report reads
  // the component's own bytes, so one left out inside a container goes unseen).
  virtual void visitHandles(HandleVisitor&) {}

  // The methods this component offers to the scene's bindings (see scene_call.h); none by default.
  virtual const MethodTable* sceneMethods() const { return nullptr; }

 protected:
  // Components that have no enable flag of their own (the transform) always read enabled.
  bool enabled_ = true;

 private:
  friend class GameObject;
  friend class Engine;
  // How the clone code copies a component of this type, and the copy's size in bytes, which
  // the look for handles left out of visitHandles reads through.
  struct Copier {
    Component* (*copy)(const Component&);
    std::size_t size;
  };
  GameObject* owner_ = nullptr;
  const Copier* copier_ = nullptr;
  bool awoken_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
};

}  // namespace pl
