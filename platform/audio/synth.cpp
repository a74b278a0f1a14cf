/*
 * Builds sounds as plain vectors of mono samples: generators make a Sound, effects rewrite it in
 * place, and mixing or joining combines several before toClip() moves the result into an
 * AudioClip. Generators start from silence(), which settles rate and length, and the layering
 * functions pass their sources through resampled() so that sums are made at one rate. Random
 * values come from a generator seeded in each call, so no state carries over between calls.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace pl::synth {

namespace {

int checkedRate(int rate) {
  if (rate > 0) return rate;
  log::error(Err::AudioBadSampleRate, "synth: sample rate {} is not positive; using {} Hz", rate, kDefaultRate);
  return kDefaultRate;
}

// Rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025. Negative and non-finite times give
// 0, so mixInto() starts such a layer at the beginning.
size_t framesFor(float seconds, int rate) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

float waveAt(Wave wave, double phase, float held) {
  // Keeps only the fraction of the phase; floor makes this work for negative phases too.
  float p = static_cast<float>(phase - std::floor(phase));
  switch (wave) {
    case Wave::Sine: return std::sin(2.0f * kPi * p);
    case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
    // Starts at 0 like the sine, peaks at 1 for p = 0.25 and bottoms at -1 for p = 0.75.
    case Wave::Triangle: return p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
    case Wave::Saw: return p < 0.5f ? 2.0f * p : 2.0f * p - 2.0f;
    case Wave::Noise: return held;
  }
  return 0;
}

// Second-order filter section (the audio-EQ cookbook forms), run in place.
struct Biquad {
  // Coefficients are already divided by a0, which is why run() has no a0.
  double b0, b1, b2, a1, a2;
  void run(std::vector<float>& x) const {
    // The last two inputs and outputs. They start at zero, as if silence came before the sound,
    // and x1 must take v before v is overwritten.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : x) {
      double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = static_cast<float>(y);
    }
  }
};

enum class Pass { Low, High, Band };

void filter(Sound& s, Pass pass, float hz, float q) {
  if (s.samples.empty()) return;
  if (!std::isfinite(hz) || !std::isfinite(q)) {
    log::error(Err::AudioNotFinite, "synth: filter frequency {} or q {} is not a number; sound left unfiltered", hz, q);
    return;
  }
  // Stays below half the sample rate, where sin(w0) and so alpha would reach zero and then turn
  // negative, making the filter unstable. At 22050 Hz the ceiling is 10804.5 Hz.
  double f = std::clamp(static_cast<double>(hz), 1.0, 0.49 * s.sampleRate);
  double w0 = 2.0 * kPi * f / s.sampleRate;
  double c = std::cos(w0);
  double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
  double b0, b1, b2;
  switch (pass) {
    case Pass::Low: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
    case Pass::High: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
  }
  double a0 = 1 + alpha;
  Biquad{b0 / a0, b1 / a0, b2 / a0, -2 * c / a0, (1 - alpha) / a0}.run(s.samples);
}

// Linear resampling, for joining sounds made at different rates.
std::vector<float> resampled(const Sound& src, int rate) {
  if (src.sampleRate == rate || src.samples.empty()) return src.samples;
  size_t n = static_cast<size_t>(std::lround(src.length() * rate));
  std::vector<float> out(n);
  const double step = static_cast<double>(src.sampleRate) / rate;
  for (size_t i = 0; i < n; ++i) {
    double pos = i * step;
    // Rounding the length up can carry pos past the last sample, which is then held. Three samples
    // going from 2 Hz to 3 Hz become five, and the last reads at 2.67, so both indices stop at 2.
    size_t k = std::min(static_cast<size_t>(pos), src.samples.size() - 1);
    size_t k1 = std::min(k + 1, src.samples.size() - 1);
    float frac = static_cast<float>(pos - static_cast<double>(k));
    out[i] = src.samples[k] + (src.samples[k1] - src.samples[k]) * frac;
  }
  return out;
}

}  // namespace

Sound silence(float seconds, int rate) {
  rate = checkedRate(rate);
  return Sound{rate, std::vector<float>(framesFor(seconds, rate), 0.0f)};
}

Sound tone(Wave wave, float hz, float seconds, int rate, uint64_t seed) {
  return sweep(wave, hz, hz, seconds, rate, seed);
}

Sound sweep(Wave wave, float fromHz, float toHz, float seconds, int rate, uint64_t seed) {
  Sound s = silence(seconds, rate);
  if (!std::isfinite(fromHz) || !std::isfinite(toHz)) {
    log::error(Err::AudioNotFinite, "synth: pitch {} -> {} Hz is not a number; the sound is silent", fromHz, toHz);
    return s;
  }
  const size_t n = s.samples.size();
  // A ratio needs two positive pitches; otherwise the glide is linear. Halfway from 200 to 800 Hz
  // the exponential glide is at 400, a linear one at 500. Equal pitches, as from tone(), take the
  // linear path and stay constant.
  const bool exponential = fromHz > 0 && toHz > 0 && fromHz != toHz;
  const double ratio = exponential ? static_cast<double>(toHz) / fromHz : 1.0;
  Random rng(seed);
  double phase = 0;
  // No match for the first cycle, 0, so noise draws a level on its first sample.
  double cycle = -1;
  float held = 0;
  for (size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 lands the last sample exactly on toHz; a single sample would divide by
    // zero.
    double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    double hz = exponential ? fromHz * std::pow(ratio, u) : fromHz + (toHz - fromHz) * u;
    if (wave == Wave::Noise && std::floor(phase) != cycle) {
      cycle = std::floor(phase);
      held = rng.range(-1.0f, 1.0f);
    }
    s.samples[i] = waveAt(wave, phase, held);
    // Summing the phase step by step keeps the wave continuous while the pitch moves. The rate is
    // read from s because silence() may have replaced the one passed in.
    phase += hz / s.sampleRate;
  }
  return s;
}

Sound noise(float seconds, int rate, uint64_t seed) {
  Sound s = silence(seconds, rate);
  Random rng(seed);
  for (float& v : s.samples) v = rng.range(-1.0f, 1.0f);
  return s;
}

Sound noiseBurst(float seconds, float centreHz, float q, const Adsr& env, int rate, uint64_t seed) {
  Sound s = noise(seconds, rate, seed);
  bandPass(s, centreHz, q);
  // Filtering changes the level, so the peak is restored before the envelope shapes it;
  // normalizing afterwards would undo the envelope's own levels.
  normalize(s, 1.0f);
  envelope(s, env);
  return s;
}

void envelope(Sound& s, const Adsr& env) {
  const double total = s.length();
  const double a = std::max(0.0f, env.attack), d = std::max(0.0f, env.decay), r = std::max(0.0f, env.release);
  const double sustain = std::clamp(env.sustain, 0.0f, 1.0f);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double t = static_cast<double>(i) / s.sampleRate;
    double level;
    // With a zero attack or decay its branch is never entered, so neither division meets a zero.
    if (t < a) level = t / a;
    else if (t < a + d) level = 1.0 - (1.0 - sustain) * (t - a) / d;
    else level = sustain;
    // Release multiplies whichever stage is running, so it also fades a sound too short to reach
    // sustain. With the default settings, a 1 s sound at 0.95 s has level 0.7 * 0.5 = 0.35.
    if (r > 0) level *= std::clamp((total - t) / r, 0.0, 1.0);
    s.samples[i] *= static_cast<float>(level);
  }
}

void expDecay(Sound& s, float halfLifeSeconds) {
  if (!(halfLifeSeconds > 0)) return;
  // The factor for one sample: a half-life of 0.1 s at 22050 Hz reaches one half after 2205
  // multiplications.
  const double k = std::pow(0.5, 1.0 / (static_cast<double>(halfLifeSeconds) * s.sampleRate));
  double level = 1;
  for (float& v : s.samples) {
    v *= static_cast<float>(level);
    level *= k;
  }
}

void tremolo(Sound& s, float hz, float depth) {
  depth = std::clamp(depth, 0.0f, 1.0f);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double t = static_cast<double>(i) / s.sampleRate;
    // Swings between 1 and 1 - depth, starting at full level: depth 0.4 dips to 0.6 half a period
    // in.
    s.samples[i] *= static_cast<float>(1.0 - depth * 0.5 * (1.0 - std::cos(2.0 * kPi * hz * t)));
  }
}

void lowPass(Sound& s, float cutoffHz, float q) { filter(s, Pass::Low, cutoffHz, q); }
void highPass(Sound& s, float cutoffHz, float q) { filter(s, Pass::High, cutoffHz, q); }
void bandPass(Sound& s, float centreHz, float q) { filter(s, Pass::Band, centreHz, q); }

void gain(Sound& s, float factor) {
  for (float& v : s.samples) v *= factor;
}

void normalize(Sound& s, float peak) {
  float loudest = 0;
  for (float v : s.samples) loudest = std::max(loudest, std::fabs(v));
  // A silent or empty sound has no peak to scale by and is left as it is.
  if (loudest > 0) gain(s, peak / loudest);
}

void mixInto(Sound& dst, const Sound& src, float gainFactor, float atSeconds) {
  if (dst.samples.empty() && dst.sampleRate <= 0) dst.sampleRate = src.sampleRate;
  // A separate copy, taken before dst grows, so a sound can be mixed into itself.
  std::vector<float> add = resampled(src, dst.sampleRate);
  size_t offset = framesFor(atSeconds, dst.sampleRate);
  if (dst.samples.size() < offset + add.size()) dst.samples.resize(offset + add.size(), 0.0f);
  for (size_t i = 0; i < add.size(); ++i) dst.samples[offset + i] += add[i] * gainFactor;
}

Sound concat(const std::vector<Sound>& parts) {
  Sound out{parts.empty() ? kDefaultRate : parts.front().sampleRate, {}};
  for (const Sound& p : parts) {
    std::vector<float> add = resampled(p, out.sampleRate);
    out.samples.insert(out.samples.end(), add.begin(), add.end());
  }
  return out;
}

void scatter(Sound& dst, const Sound& grain, float perSecond, float minGain, float maxGain, uint64_t seed) {
  if (dst.samples.empty() || grain.samples.empty() || !(perSecond > 0)) return;
  std::vector<float> g = resampled(grain, dst.sampleRate);
  Random rng(seed);
  // The count is fixed, only the places are random: 20 per second over 1.5 s gives 30 grains.
  const long count = std::lround(perSecond * dst.length());
  const int span = static_cast<int>(dst.samples.size());
  for (long c = 0; c < count; ++c) {
    // Place is drawn before level; swapping the draws would change the sound a seed gives.
    size_t at = static_cast<size_t>(rng.range(0, span));
    float level = rng.range(minGain, maxGain);
    // Grains that run past the end are cut there, so the sound keeps its length.
    for (size_t i = 0; i < g.size() && at + i < dst.samples.size(); ++i) dst.samples[at + i] += g[i] * level;
  }
}

void loopCrossfade(Sound& s, float seconds) {
  // At most half the sound, so the head being written never overlaps the tail being read.
  size_t n = std::min(framesFor(seconds, s.sampleRate), s.samples.size() / 2);
  if (n == 0) return;
  const size_t tail = s.samples.size() - n;
  for (size_t i = 0; i < n; ++i) {
    float x = static_cast<float>(i) / static_cast<float>(n);
    // At i = 0 the tail has full weight, so the new start continues from the new last sample. With
    // 1000 samples and n = 100, sample 0 becomes the old 900, which followed 899, where the sound
    // now ends.
    s.samples[i] = s.samples[i] * x + s.samples[tail + i] * (1.0f - x);
  }
  s.samples.resize(tail);
}

std::shared_ptr<AudioClip> toClip(std::string name, Sound sound) {
  return std::make_shared<AudioClip>(std::move(name), sound.sampleRate, std::move(sound.samples));
}

}  // namespace pl::synth
