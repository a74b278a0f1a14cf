#pragma once
// A small synthesiser for making the game's sounds in code: oscillators, pitch sweeps, noise,
// envelopes, filters, layering and joining. Everything is deterministic: the same calls with
// the same seeds give the same samples on every machine.
//
//   Sound kick = synth::sweep(synth::Wave::Sine, 160, 45, 0.25f);
//   synth::envelope(kick, {.attack = 0.002f, .decay = 0.2f, .sustain = 0, .release = 0.04f});
//   synth::mixInto(kick, synth::noiseBurst(0.03f, 3000, 1.0f, {0.0f, 0.03f, 0.0f, 0.0f}), 0.4f);
//   auto clip = synth::toClip("Kick", kick);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pl::synth {

inline constexpr int kDefaultRate = 22050;

// Mono samples being built; becomes an AudioClip with toClip.
struct Sound {
  int sampleRate = kDefaultRate;
  std::vector<float> samples;
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Noise holds a new random level each cycle of the frequency (a pitched, gritty noise).
enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack to full level, decay to the sustain level, hold, then release to silence at the end.
struct Adsr {
  float attack = 0.01f;   // seconds
  float decay = 0.1f;     // seconds
  float sustain = 0.7f;   // level in [0, 1]
  float release = 0.1f;   // seconds, ending with the sound
};

Sound silence(float seconds, int rate = kDefaultRate);
Sound tone(Wave wave, float hz, float seconds, int rate = kDefaultRate, uint64_t seed = 1);
// Glides exponentially from one pitch to another (equal musical steps per second).
Sound sweep(Wave wave, float fromHz, float toHz, float seconds, int rate = kDefaultRate, uint64_t seed = 1);
Sound noise(float seconds, int rate = kDefaultRate, uint64_t seed = 1);  // white, in [-1, 1]
// Band-passed noise under an envelope: hits, thuds, hisses.
Sound noiseBurst(float seconds, float centreHz, float q, const Adsr& env, int rate = kDefaultRate,
                 uint64_t seed = 1);

void envelope(Sound& s, const Adsr& env);
void expDecay(Sound& s, float halfLifeSeconds);         // halves the level every half-life
void tremolo(Sound& s, float hz, float depth);          // level wobbles by depth in [0, 1]
void lowPass(Sound& s, float cutoffHz, float q = 0.7071f);
void highPass(Sound& s, float cutoffHz, float q = 0.7071f);
void bandPass(Sound& s, float centreHz, float q = 1.0f);
void gain(Sound& s, float factor);
void normalize(Sound& s, float peak = 0.9f);            // scales so the loudest sample is `peak`

// Adds src (scaled) into dst starting at a time, lengthening dst as needed; a different
// sample rate is resampled.
void mixInto(Sound& dst, const Sound& src, float gainFactor = 1.0f, float atSeconds = 0.0f);
Sound concat(const std::vector<Sound>& parts);  // one after another, at the first part's rate
// Sprinkles copies of a grain at random times (about `perSecond` of them) with random levels in
// [minGain, maxGain]: claps of applause, crackles of fire.
void scatter(Sound& dst, const Sound& grain, float perSecond, float minGain, float maxGain, uint64_t seed);
// Blends the last `seconds` into the start and drops them, so the sound loops without a click.
void loopCrossfade(Sound& s, float seconds);

std::shared_ptr<AudioClip> toClip(std::string name, Sound sound);

}  // namespace pl::synth
