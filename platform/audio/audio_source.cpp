/*
 * Holds one sound's settings and playback position, changed under the mutex of the system the
 * source is registered with. Enabling registers it, play() rewinds and marks it playing, and the
 * system's advance() or mix() then moves the position on.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      playOnEnable_(other.playOnEnable_) {}

// An unregistered source is out of the mixer's reach, so a lock that owns nothing will do. The
// mutex is not recursive: a caller must not hold it already, which is why startLocked() takes
// none.
std::unique_lock<std::mutex> AudioSource::guard() const {
  return system_ ? std::unique_lock<std::mutex>(system_->mutex_) : std::unique_lock<std::mutex>();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  auto lock = guard();
  clip_ = std::move(clip);
  // A position kept from a longer clip could lie past the end of the new one.
  playing_ = false;
  position_ = 0;
}

void AudioSource::setLoop(bool loop) {
  auto lock = guard();
  loop_ = loop;
}

void AudioSource::setVolume(float volume) {
  auto lock = guard();
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
}

void AudioSource::setPitch(float pitch) {
  auto lock = guard();
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : pitch_;
}

void AudioSource::startLocked() {
  position_ = 0;
  // The mixer reads the clip and its first sample unchecked, so a null or empty clip must not
  // count as playing.
  playing_ = clip_ && clip_->frames() > 0;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warn(Err::AudioSourceInactive, "Audio source on '{}' cannot play '{}': it is not active", gameObject().name(),
              clip_ ? clip_->name() : std::string("no clip"));
    return;
  }
  auto lock = guard();
  startLocked();
}

void AudioSource::stop() {
  auto lock = guard();
  playing_ = false;
  position_ = 0;
}

bool AudioSource::isPlaying() const {
  auto lock = guard();
  return playing_;
}

double AudioSource::time() const {
  auto lock = guard();
  return clip_ ? position_ / clip_->sampleRate() : 0.0;
}

void AudioSource::setTime(double seconds) {
  auto lock = guard();
  if (!clip_ || !std::isfinite(seconds)) return;
  position_ = std::clamp(seconds * clip_->sampleRate(), 0.0, static_cast<double>(clip_->frames()));
}

void AudioSource::onEnable() {
  if (AudioSystem* system = engine().system<AudioSystem>()) {
    system->add(this);
  } else {
    log::error(Err::NoAudioSystem, "Audio source on '{}' will not advance: the engine has no AudioSystem "
               "(call engine.addSystem<pl::AudioSystem>(engine) before making sources)",
               gameObject().name());
  }
  // Comes after add(), which sets system_, so that play() locks against the mixer.
  if (playOnEnable_) play();
}

void AudioSource::onDisable() {
  // remove() takes the mutex itself, so guard() must not be held here.
  if (system_) system_->remove(this);
  playing_ = false;
  position_ = 0;
}

}  // namespace pl
