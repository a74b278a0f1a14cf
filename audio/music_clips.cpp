#include "audio/music_clips.h"

#include <array>
#include <cmath>

#include "platform/audio/synth.h"

namespace passline {

namespace {

using namespace pl::synth;

struct Tune {
  const char* name;
  float bpm;
  std::array<std::array<int, 3>, 4> chords;  // one a bar, semitones from A 220 Hz
  float arpLevel, hatLevel;
};

float hz(int semitones) { return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// A plucked note: quick attack, falling away.
Sound pluck(Wave wave, float freq, float seconds, float halfLife) {
  Sound s = tone(wave, freq, seconds);
  envelope(s, {.attack = 0.005f, .decay = seconds * 0.3f, .sustain = 0.6f, .release = seconds * 0.3f});
  expDecay(s, halfLife);
  return s;
}

std::shared_ptr<const pl::AudioClip> compose(const Tune& t) {
  const float beat = 60.0f / t.bpm;
  Sound song = silence(beat * 16);
  for (int bar = 0; bar < 4; ++bar) {
    const auto& chord = t.chords[bar];
    const float at = beat * 4 * static_cast<float>(bar);
    // The bass: the chord's root an octave down, on every beat.
    for (int b = 0; b < 4; ++b) {
      Sound bass = pluck(Wave::Triangle, hz(chord[0] - 12), beat * 0.9f, beat * 0.5f);
      mixInto(song, bass, 0.55f, at + beat * static_cast<float>(b));
    }
    // A soft pad of the whole chord under the bar.
    Sound pad = silence(beat * 4);
    for (int n : chord) mixInto(pad, tone(Wave::Saw, hz(n), beat * 4), 0.33f);
    lowPass(pad, 900);
    envelope(pad, {.attack = beat * 0.5f, .decay = beat, .sustain = 0.7f, .release = beat * 0.5f});
    mixInto(song, pad, 0.16f, at);
    // The arpeggio: up the chord and its octave in eighths.
    for (int e = 0; e < 8; ++e) {
      const int n = e % 4 == 3 ? chord[0] + 12 : chord[e % 4];
      Sound note = pluck(Wave::Square, hz(n + 12), beat * 0.45f, beat * 0.15f);
      lowPass(note, 2600);
      mixInto(song, note, t.arpLevel, at + beat * 0.5f * static_cast<float>(e));
    }
    // A hi-hat on the off-beats.
    for (int b = 0; b < 4; ++b) {
      Sound hat = noiseBurst(0.04f, 7000, 1.2f, {.attack = 0, .decay = 0.035f, .sustain = 0, .release = 0.005f},
                             kDefaultRate, 100 + static_cast<uint64_t>(bar * 4 + b));
      mixInto(song, hat, t.hatLevel, at + beat * (static_cast<float>(b) + 0.5f));
    }
  }
  loopCrossfade(song, 0.02f);
  normalize(song, 0.6f);
  return toClip(t.name, song);
}

}  // namespace

// C G Am F, bright and quick.
std::shared_ptr<const pl::AudioClip> makeMenuMusic() {
  return compose({"MenuMusic", 116, {{{3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}}, 0.22f, 0.12f});
}

// Am F C G, a steadier pulse that leaves room for the pitch's sounds.
std::shared_ptr<const pl::AudioClip> makePlayMusic() {
  return compose({"PlayMusic", 104, {{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}}, 0.14f, 0.08f});
}

}  // namespace passline
