#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace pl {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) { sources_.reserve(128); }

void AudioSystem::add(AudioSource* source) {
  std::lock_guard lock(mutex_);
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
  source->system_ = this;
}

void AudioSystem::remove(AudioSource* source) {
  std::lock_guard lock(mutex_);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  source->playing_ = false;
  source->position_ = 0;
  source->system_ = nullptr;
}

size_t AudioSystem::sourceCount() const {
  std::lock_guard lock(mutex_);
  return sources_.size();
}

size_t AudioSystem::playingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(sources_.begin(), sources_.end(), [](auto* s) { return s->playing_; }));
}

void AudioSystem::endOfFrame() {
  // The hold is read here, after the frame's input and ad callbacks, so an ad shown or closed
  // in this frame silences or frees the sound from this frame on.
  paused_ = engine_.gameHeld();
  if (!output_) advance(engine_.time().unscaledDeltaTime);
}

void AudioSystem::advance(double seconds) {
  if (!(seconds > 0) || paused_) return;
  std::lock_guard lock(mutex_);
  for (AudioSource* s : sources_) {
    if (!s->playing_) continue;
    const AudioClip& clip = *s->clip_;
    const double frames = static_cast<double>(clip.frames());
    s->position_ += seconds * clip.sampleRate() * s->pitch_;
    if (s->position_ < frames) continue;
    if (s->loop_) {
      s->position_ = std::fmod(s->position_, frames);
    } else {
      s->playing_ = false;
      s->position_ = 0;
    }
  }
}

// Sounds that meet (a goal's horn over the coins' chimes over the crowd) can sum past full
// scale, where a plain clamp flattens them into a crackle. The gain drops at once to what
// keeps the sample under the ceiling, so no sample is ever clipped, and comes back smoothly.
void AudioSystem::limit(float* out, int frames, int sampleRate) {
  const float recover = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(sampleRate)));
  float g = limiterGain_;
  for (int i = 0; i < frames; ++i) {
    const float level = std::abs(out[i]);
    if (level * g > kLimiterCeiling) g = kLimiterCeiling / level;
    out[i] *= g;
    g += (1.0f - g) * recover;
  }
  limiterGain_ = g;
}

void AudioSystem::mix(float* out, int frames, int sampleRate, int channels) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  if (sampleRate <= 0 || paused_) return;  // paused: silence, and every source keeps its place
  {
    std::lock_guard lock(mutex_);
    for (AudioSource* s : sources_) {
      if (!s->playing_) continue;
      const std::vector<float>& data = s->clip_->samples();
      const size_t n = data.size();
      const double step = static_cast<double>(s->clip_->sampleRate()) / sampleRate * s->pitch_;
      const float gain = s->volume_;
      double pos = s->position_;
      for (int i = 0; i < frames; ++i) {
        // Linear interpolation between neighbouring clip frames resamples to the device rate;
        // past the last frame a loop blends into its first, a one-shot into silence.
        size_t k = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(k));
        float a = data[k];
        float b = k + 1 < n ? data[k + 1] : (s->loop_ ? data[0] : 0.0f);
        out[i] += gain * (a + (b - a) * frac);
        pos += step;
        if (pos >= static_cast<double>(n)) {
          if (!s->loop_) {
            s->playing_ = false;
            pos = 0;
            break;
          }
          pos = std::fmod(pos, static_cast<double>(n));
        }
      }
      s->position_ = pos;
    }
  }
  limit(out, frames, sampleRate);
  // Mono was summed into the first `frames` slots; spread it over the channels from the back
  // so no slot is overwritten before it is read.
  for (int i = frames - 1; i >= 0; --i) {
    const float v = out[i];
    for (int c = channels - 1; c >= 0; --c) out[static_cast<size_t>(i) * channels + c] = v;
  }
}

}  // namespace pl
