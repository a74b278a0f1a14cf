/*
 * Reaches the transform, engine and services through the owning object, and hands enable changes
 * to the engine.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pl {

// Unlisted members take their defaults, so a copy starts unowned, not awoken and not live.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Services& Component::services() const { return owner_->engine().services(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Under an inactive object this runs no hook; activation reads the flag later.
  if (owner_) owner_->engine().componentLiveChanged(*this);
}

}  // namespace pl
