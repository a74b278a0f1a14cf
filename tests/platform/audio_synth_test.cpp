// The synthesiser's building blocks: pitch, shape, filtering, layering, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace {

namespace synth = pl::synth;
using synth::Sound;
using synth::Wave;

// Measures the window between from and to, in seconds; a negative to means up to the end of the
// sound.
double crossingsPerSecond(const Sound& s, double from = 0, double to = -1) {
  size_t a = static_cast<size_t>(from * s.sampleRate);
  size_t b = to < 0 ? s.samples.size() : static_cast<size_t>(to * s.sampleRate);
  int n = 0;
  for (size_t i = a + 1; i < b; ++i)
    if ((s.samples[i - 1] < 0) != (s.samples[i] < 0)) ++n;
  return n * static_cast<double>(s.sampleRate) / static_cast<double>(b - a);
}

double rms(const Sound& s, double from = 0) {
  double sum = 0;
  size_t a = static_cast<size_t>(from * s.sampleRate);
  for (size_t i = a; i < s.samples.size(); ++i) sum += s.samples[i] * s.samples[i];
  return std::sqrt(sum / static_cast<double>(s.samples.size() - a));
}

// A constant 1.0 makes the samples read as the gain applied to them, and at 1000 Hz an index is a
// time in milliseconds.
Sound flat(float seconds, int rate = 1000) {
  return Sound{rate, std::vector<float>(static_cast<size_t>(seconds * rate), 1.0f)};
}

struct ToneCase {
  Wave wave;
  float hz;
  int rate;
};

void PrintTo(const ToneCase& c, std::ostream* os) {
  // The order must match the enumerators of Wave, because the enum value is the index.
  const char* names[] = {"sine", "square", "triangle", "saw", "noise"};
  *os << names[static_cast<int>(c.wave)] << " " << c.hz << " Hz at " << c.rate;
}

class SynthTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SynthTone, OscillatorsSoundAtTheirFrequencyWithinFullScale) {
  const ToneCase& c = GetParam();
  Sound s = synth::tone(c.wave, c.hz, 1.0f, c.rate);
  ASSERT_EQ(s.samples.size(), static_cast<size_t>(c.rate));
  EXPECT_NEAR(crossingsPerSecond(s), 2 * c.hz, 3);
  for (float v : s.samples) ASSERT_LE(std::fabs(v), 1.0f);
  // Triangle and saw have the lowest level here, 1 / sqrt(3) = 0.577 at full amplitude, so 0.5
  // accepts each shape but catches a tone that is too quiet.
  EXPECT_GT(rms(s), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Table, SynthTone,
                         ::testing::Values(ToneCase{Wave::Sine, 440, 22050}, ToneCase{Wave::Square, 220, 22050},
                                           ToneCase{Wave::Triangle, 1000, 44100}, ToneCase{Wave::Saw, 150, 22050},
                                           ToneCase{Wave::Sine, 60, 8000}));

TEST(Synth, ASweepGlidesExponentiallyBetweenItsPitches) {
  // 200 to 800 Hz in 2 s is one octave a second, so the middle is 400 Hz where a linear glide
  // would be at 500. In a window of 0.1 s one crossing is worth 10 a second, hence tolerances
  // above 10.
  Sound s = synth::sweep(Wave::Sine, 200, 800, 2.0f);
  EXPECT_NEAR(crossingsPerSecond(s, 0, 0.1), 2 * 200 * 1.036, 12);  // mean over the first 5 %
  EXPECT_NEAR(crossingsPerSecond(s, 0.95, 1.05), 2 * 400, 12);      // the middle: sqrt(200 * 800)
  EXPECT_NEAR(crossingsPerSecond(s, 1.9, 2.0), 2 * 800 * 0.966, 20);
  Sound down = synth::sweep(Wave::Square, 160, 45, 0.5f);
  EXPECT_GT(crossingsPerSecond(down, 0, 0.1), crossingsPerSecond(down, 0.4, 0.5));
}

TEST(Synth, TheSameSeedGivesTheSameSoundAndAnotherSeedAnother) {
  // One seed feeds all four generators and the samples are compared exactly, so hidden state kept
  // between calls would show as a difference for the same seed.
  auto make = [](uint64_t seed) {
    Sound s = synth::noise(0.2f, 22050, seed);
    synth::mixInto(s, synth::tone(Wave::Noise, 300, 0.2f, 22050, seed), 0.5f);
    synth::scatter(s, synth::noiseBurst(0.01f, 2000, 1, {0, 0.01f, 0, 0}, 22050, seed), 50, 0.2f, 0.8f, seed);
    return s.samples;
  };
  EXPECT_EQ(make(7), make(7));
  EXPECT_NE(make(7), make(8));
  Sound n = synth::noise(1.0f, 22050, 3);
  EXPECT_NEAR(rms(n), 1 / std::sqrt(3.0), 0.02);  // uniform in [-1, 1]
}

TEST(Synth, EnvelopeShapesTheLevelOverTime) {
  Sound s = flat(1.0f);
  // Attack, decay, sustain level and release: up to 1 at 0.1 s, down to 0.5 at 0.3 s, held until
  // 0.8 s, then down to 0. At 0.9 s the release is half done, giving 0.25.
  synth::envelope(s, {0.1f, 0.2f, 0.5f, 0.2f});
  struct At {
    double t;
    float level;
  };
  for (At at : {At{0.0, 0}, At{0.05, 0.5f}, At{0.1, 1}, At{0.2, 0.75f}, At{0.3, 0.5f}, At{0.6, 0.5f},
                At{0.9, 0.25f}, At{0.999, 0.0025f}})
    EXPECT_NEAR(s.samples[static_cast<size_t>(at.t * 1000)], at.level, 1e-3) << "at " << at.t;

  Sound d = flat(1.0f);
  // The argument is the time to halve: 0.5 after 0.25 s, 0.25 after 0.5 s.
  synth::expDecay(d, 0.25f);
  EXPECT_NEAR(d.samples[250], 0.5f, 1e-3);
  EXPECT_NEAR(d.samples[500], 0.25f, 1e-3);

  Sound w = flat(1.0f);
  // Two wobbles a second put the first dip at 0.25 s, at 1 - 0.6 = 0.4.
  synth::tremolo(w, 2, 0.6f);
  EXPECT_NEAR(w.samples[0], 1.0f, 1e-4);
  EXPECT_NEAR(w.samples[250], 0.4f, 1e-3);  // the dip of the first wobble
}

TEST(Synth, FiltersKeepTheirBandAndCutTheRest) {
  auto through = [](float hz, auto&& filter) {
    Sound s = synth::tone(Wave::Sine, hz, 0.5f, 22050);
    filter(s);
    // 1 / sqrt(2) is the RMS of a full-scale sine, so a result of 1 means the tone came through
    // unchanged.
    return rms(s, 0.1) / (1 / std::sqrt(2.0));  // settled level relative to the input's
  };
  auto low = [](Sound& s) { synth::lowPass(s, 500); };
  auto high = [](Sound& s) { synth::highPass(s, 2000); };
  auto band = [](Sound& s) { synth::bandPass(s, 1000, 2); };
  EXPECT_GT(through(100, low), 0.95);
  EXPECT_LT(through(4000, low), 0.03);
  EXPECT_GT(through(8000, high), 0.95);
  EXPECT_LT(through(200, high), 0.02);
  EXPECT_GT(through(1000, band), 0.95);
  EXPECT_LT(through(200, band), 0.15);
  EXPECT_LT(through(6000, band), 0.15);
}

TEST(Synth, LayeringAndJoiningKeepTimeAndRate) {
  Sound base = synth::silence(0.5f, 1000);
  Sound hit = flat(0.1f, 1000);
  // Scaled by 0.5 and placed at 0.2 s, the 100 samples cover 200 to 299; the neighbours on both
  // sides stay silent.
  synth::mixInto(base, hit, 0.5f, 0.2f);
  EXPECT_EQ(base.samples.size(), 500u);
  EXPECT_EQ(base.samples[199], 0.0f);
  EXPECT_FLOAT_EQ(base.samples[200], 0.5f);
  EXPECT_EQ(base.samples[300], 0.0f);
  synth::mixInto(base, hit, 1, 0.45f);  // past the end: the sound grows
  EXPECT_EQ(base.samples.size(), 550u);
  // 200 samples at 2000 Hz become 100 at the base's 1000 Hz, so index 99 is inside the hit and 101
  // is past it.
  synth::mixInto(base, flat(0.1f, 2000), 1, 0);  // another rate keeps its duration
  EXPECT_FLOAT_EQ(base.samples[99], 1.0f);
  EXPECT_EQ(base.samples[101], 0.0f);

  // The first part sets the rate: 100 + 200 + 100 samples, the last part's 400 being brought down
  // to 100.
  Sound joined = synth::concat({flat(0.1f, 1000), synth::silence(0.2f, 1000), flat(0.1f, 4000)});
  EXPECT_EQ(joined.sampleRate, 1000);
  EXPECT_EQ(joined.samples.size(), 400u);
  EXPECT_NEAR(joined.length(), 0.4, 1e-9);

  Sound quiet = synth::tone(Wave::Sine, 100, 0.1f, 8000);
  synth::gain(quiet, 0.1f);
  synth::normalize(quiet, 0.8f);
  float loudest = 0;
  for (float v : quiet.samples) loudest = std::max(loudest, std::fabs(v));
  EXPECT_FLOAT_EQ(loudest, 0.8f);

  Sound crackle = synth::silence(1.0f, 1000);
  synth::scatter(crackle, flat(0.5f, 1000), 4, 1, 1, 9);
  EXPECT_EQ(crackle.samples.size(), 1000u);  // grains never lengthen the bed
  EXPECT_GT(rms(crackle), 0.5);
}

TEST(Synth, ALoopCrossfadeJoinsTheEndToTheStart) {
  Sound s = synth::noise(1.0f, 22050, 5);
  // Low-passed noise moves in small steps, so a jump at the seam stands out; unfiltered noise
  // itself jumps from sample to sample.
  synth::lowPass(s, 300);
  synth::normalize(s);
  Sound raw = s;
  synth::loopCrossfade(s, 0.1f);
  EXPECT_EQ(s.samples.size(), raw.samples.size() - 2205);
  // Played in a loop, the step from the last sample to the first is like any neighbouring step.
  float steepest = 0;
  for (size_t i = 1; i < s.samples.size(); ++i) steepest = std::max(steepest, std::fabs(s.samples[i] - s.samples[i - 1]));
  EXPECT_LE(std::fabs(s.samples.back() - s.samples.front()), steepest);
  EXPECT_GT(std::fabs(raw.samples.back() - raw.samples.front()), steepest);  // without it: a click
  // The loop starts on raw sample 22050 - 2205 = 19845, the first of the tail that was cut off, so
  // it carries on from the material just before it.
  EXPECT_FLOAT_EQ(s.samples.front(), raw.samples[raw.samples.size() - 2205]);
}

TEST(Synth, BadArgumentsGiveEmptyOrUnchangedSounds) {
  pl::log::setConsole(false);
  pl::log::clearLines();
  EXPECT_TRUE(synth::tone(Wave::Sine, 440, -1).samples.empty());
  EXPECT_TRUE(synth::noise(std::nanf("")).samples.empty());
  EXPECT_EQ(synth::silence(1, 0).sampleRate, synth::kDefaultRate);
  Sound n = synth::sweep(Wave::Sine, NAN, 100, 0.1f);
  for (float v : n.samples) ASSERT_EQ(v, 0.0f);
  Sound keep = flat(0.1f);
  synth::lowPass(keep, NAN);
  EXPECT_EQ(keep.samples, flat(0.1f).samples);
  // With no samples there is no peak to divide by and nothing to fade or scatter over; the sound
  // must stay empty.
  Sound empty;
  synth::normalize(empty);
  synth::loopCrossfade(empty, 1);
  synth::scatter(empty, flat(0.1f), 10, 0, 1, 1);
  EXPECT_TRUE(empty.samples.empty());
  EXPECT_TRUE(pl::log::has(pl::Err::AudioBadSampleRate));
  EXPECT_TRUE(pl::log::has(pl::Err::AudioNotFinite));
  auto clip = synth::toClip("Coin", synth::tone(Wave::Square, 988, 0.1f, 44100));
  EXPECT_EQ(clip->name(), "Coin");
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_NEAR(clip->length(), 0.1, 1e-9);
}

}  // namespace
