#include "platform/render/particle_effect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace pl {

void ParticleEffect::play() {
  playing_ = true;
  time_ = 0;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::advance(float dt) {
  if (!playing_) return;
  time_ += dt;
  if (time_ < duration) return;
  if (loop && duration > 0) {
    time_ = std::fmod(time_, duration);
  } else if (!loop) {
    playing_ = false;
    time_ = std::max(duration, 0.0f);
  } else {
    time_ = 0;  // a looping effect of no length simply keeps playing
  }
}

void ParticleEffect::onEnable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->add(*this);
  if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
  // A hidden effect is cleared, so showing it again does not resume a stale burst.
  playing_ = false;
  time_ = 0;
  if (auto* rs = engine().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace pl
