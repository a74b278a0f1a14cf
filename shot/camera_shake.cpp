#include "shot/camera_shake.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace passline {

void CameraShake::Shake(float seconds, float strength) {
  if (seconds <= 0 || strength <= 0) return;
  seconds_ = left_ = seconds;
  strength_ = strength;
  clock_ = 0;
}

void CameraShake::takeBack() {
  if (offset_ == pl::Vec3(0)) return;
  transform().setPosition(transform().position() - offset_);
  offset_ = pl::Vec3(0);
}

void CameraShake::update() { takeBack(); }

void CameraShake::onDisable() {
  takeBack();
  left_ = 0;
}

// Two unrelated waves across and up the view, dying away: no dice, so a shake changes nothing
// the game draws from its random numbers.
void CameraShake::lateUpdate() {
  if (left_ <= 0) return;
  const float dt = engine().time().unscaledDeltaTime;
  left_ -= dt;
  clock_ += dt;
  const float fade = left_ > 0 ? left_ / seconds_ : 0;
  const float reach = strength_ * fade * fade;
  const pl::Transform& t = transform();
  offset_ = t.right() * (reach * std::sin(clock_ * 57.0f)) + t.up() * (reach * 0.8f * std::sin(clock_ * 43.0f + 1.3f));
  transform().setPosition(t.position() + offset_);
}

}  // namespace passline
