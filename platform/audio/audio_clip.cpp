/*
 * Repairs the rate and samples once, at construction, so that later readers can divide by the rate
 * and sum the samples without checking either.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/core/log.h"

namespace pl {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) {
    log::error(Err::AudioBadSampleRate, "Audio clip '{}': sample rate {} is not positive; using 22050 Hz", name_, sampleRate);
    sampleRate_ = 22050;
  }
  // The scan runs on the member, since the parameter was moved from above.
  size_t bad = 0;
  for (float& s : samples_)
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
  if (bad) log::error(Err::AudioNotFinite, "Audio clip '{}': {} samples were not finite numbers; they are silent", name_, bad);
}

}  // namespace pl
