#include "audio/sound_clips.h"

#include <future>
#include <utility>
#include <memory>
#include <mutex>

#include "audio/music_clips.h"
#include "audio/sound_manager.h"
#include "platform/audio/synth.h"

namespace passline {

namespace {

using namespace pl::synth;
using Clip = SoundManager::Clip;

// A struck shape: straight to full level, no sustain.
constexpr Adsr hit(float decay, float release) { return {.attack = 0, .decay = decay, .sustain = 0, .release = release}; }

// Band-passed noise struck once: a slap, a clap, a crackle.
Sound struck(float seconds, float centreHz, float q, float decay, float release, uint64_t seed) {
  return noiseBurst(seconds, centreHz, q, hit(decay, release), kDefaultRate, seed);
}

// The last step of every recipe: levelled to its peak and named.
Clip finished(const char* name, Sound s, float peak) {
  normalize(s, peak);
  return toClip(name, std::move(s));
}

// One sound under one envelope: the interface's blips.
Clip shaped(const char* name, Sound s, const Adsr& env, float peak) {
  envelope(s, env);
  return finished(name, std::move(s), peak);
}

// One sound ringing out.
Clip rung(const char* name, Sound s, float decay, float peak) {
  expDecay(s, decay);
  return finished(name, std::move(s), peak);
}

// A foot on the ball: a low thump with a short leather slap on top.
Clip kick(const char* name, float pitch, float slap, uint64_t seed) {
  Sound s = sweep(Wave::Sine, 150 * pitch, 50 * pitch, 0.22f);
  envelope(s, {.attack = 0.002f, .decay = 0.18f, .sustain = 0, .release = 0.03f});
  mixInto(s, struck(0.05f, 2400, 1.2f, 0.045f, 0.005f, seed), slap);
  return finished(name, std::move(s), 0.85f);
}

// Many voices: filtered noise swelling and fading, with a murmur of low tones.
Sound crowdBed(float seconds, float centre, uint64_t seed) {
  // The bed is returned without an envelope or a final level, because each caller adds its own
  // layers before shaping the whole.
  Sound s = noise(seconds, kDefaultRate, seed);
  bandPass(s, centre, 0.8f);
  tremolo(s, 3.5f, 0.25f);
  return s;
}

Clip disappointment() {
  Sound s = crowdBed(1.6f, 500, 11);
  Sound groan = sweep(Wave::Saw, 220, 120, 1.4f);
  lowPass(groan, 600);
  mixInto(s, groan, 0.35f, 0.05f);
  envelope(s, {.attack = 0.08f, .decay = 0.4f, .sustain = 0.6f, .release = 0.9f});
  return finished("CrowdDisappointment", std::move(s), 0.7f);
}

Clip applause() {
  Sound s = crowdBed(2.4f, 1400, 21);
  gain(s, 0.35f);
  Sound clap = struck(0.03f, 2500, 1.5f, 0.025f, 0.005f, 22);
  scatter(s, clap, 60, 0.3f, 1.0f, 23);
  envelope(s, {.attack = 0.15f, .decay = 0.5f, .sustain = 0.8f, .release = 1.0f});
  return finished("CrowdApplause", std::move(s), 0.75f);
}

Clip tackle() {
  Sound s = noiseBurst(0.25f, 400, 0.9f, {.attack = 0.005f, .decay = 0.2f, .sustain = 0, .release = 0.04f}, kDefaultRate, 31);
  Sound thud = sweep(Wave::Sine, 110, 45, 0.25f);
  envelope(thud, {.attack = 0.003f, .decay = 0.2f, .sustain = 0, .release = 0.04f});
  mixInto(s, thud, 0.9f);
  return finished("Tackle", std::move(s), 0.85f);
}

// Two bright tones a fifth apart: the classic pick-up chime.
Clip coin() {
  Sound a = tone(Wave::Square, 988, 0.07f);
  Sound b = tone(Wave::Square, 1319, 0.22f);
  envelope(b, {.attack = 0.002f, .decay = 0.18f, .sustain = 0.0f, .release = 0.04f});
  Sound s = concat({a, b});
  lowPass(s, 5000);
  return finished("Coin", std::move(s), 0.5f);
}

Clip goal() {
  Sound s = crowdBed(2.8f, 1100, 41);
  Sound horn = tone(Wave::Saw, 233, 1.2f);
  lowPass(horn, 1200);
  envelope(horn, {.attack = 0.03f, .decay = 0.2f, .sustain = 0.8f, .release = 0.3f});
  mixInto(s, horn, 0.5f, 0.1f);
  envelope(s, {.attack = 0.05f, .decay = 0.4f, .sustain = 0.85f, .release = 1.2f});
  return finished("Goal", std::move(s), 0.8f);
}

Clip powerUp() {
  Sound s = sweep(Wave::Square, 330, 1320, 0.45f);
  lowPass(s, 3500);
  tremolo(s, 18, 0.4f);
  envelope(s, {.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f});
  return finished("PowerUp", std::move(s), 0.55f);
}

// A roar with crackles that loops seamlessly.
Clip fire() {
  Sound s = noise(2.2f, kDefaultRate, 51);
  lowPass(s, 700);
  Sound crackle = struck(0.012f, 3500, 2.0f, 0.01f, 0.002f, 52);
  scatter(s, crackle, 25, 0.2f, 0.8f, 53);
  loopCrossfade(s, 0.2f);
  return finished("BallOnFire", std::move(s), 0.6f);
}

Clip balloon() {
  return finished("Balloon", struck(0.12f, 1800, 0.7f, 0.1f, 0.02f, 61), 0.8f);
}

// A low, short double buzz: "no".
Clip refuse() {
  Sound a = tone(Wave::Square, 150, 0.09f);
  envelope(a, {.attack = 0.004f, .decay = 0.06f, .sustain = 0.5f, .release = 0.02f});
  Sound s = concat({a, silence(0.035f), a});
  lowPass(s, 1400);
  return finished("Refuse", std::move(s), 0.5f);
}

// A bright upward blip: the path clicks into place.
Clip snap() {
  return shaped("Snap", sweep(Wave::Triangle, 660, 1320, 0.08f),
                {.attack = 0.002f, .decay = 0.07f, .sustain = 0, .release = 0.01f}, 0.5f);
}

Clip button() {
  Sound s = tone(Wave::Sine, 1250, 0.04f);
  expDecay(s, 0.008f);
  mixInto(s, struck(0.015f, 3200, 1.5f, 0.012f, 0.002f, 71), 0.4f);
  return finished("Button", std::move(s), 0.4f);
}

// Soft: it comes with every point of the line.
Clip drawTick() {
  return rung("DrawTick", tone(Wave::Sine, 880, 0.03f), 0.006f, 0.22f);
}

Clip meter() {
  return shaped("Meter", sweep(Wave::Triangle, 300, 900, 0.3f),
                {.attack = 0.02f, .decay = 0.1f, .sustain = 0.7f, .release = 0.1f}, 0.4f);
}

Clip meterStop() {
  return shaped("MeterStop", sweep(Wave::Sine, 700, 220, 0.09f),
                {.attack = 0.002f, .decay = 0.08f, .sustain = 0, .release = 0.01f}, 0.5f);
}

// A small bell: a tone and its fifth, ringing out.
Clip star() {
  Sound s = tone(Wave::Sine, 1568, 0.4f);
  mixInto(s, tone(Wave::Sine, 2352, 0.4f), 0.5f);
  return rung("Star", std::move(s), 0.08f, 0.42f);
}

// A card turned over: a swish, then a ding.
Clip card() {
  Sound s = noiseBurst(0.12f, 1500, 0.8f, {.attack = 0.02f, .decay = 0.09f, .sustain = 0, .release = 0.01f}, kDefaultRate, 81);
  Sound ding = tone(Wave::Sine, 1319, 0.25f);
  expDecay(ding, 0.06f);
  mixInto(s, ding, 0.8f, 0.09f);
  return finished("Card", std::move(s), 0.45f);
}

// The chest comes up: a rising major arpeggio.
Clip chest() {
  std::vector<Sound> notes;
  for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f}) {
    Sound n = tone(Wave::Square, hz, hz > 1000 ? 0.3f : 0.09f);
    envelope(n, {.attack = 0.004f, .decay = 0.06f, .sustain = 0.5f, .release = 0.02f});
    notes.push_back(n);
  }
  Sound s = concat(notes);
  lowPass(s, 3000);
  return finished("Chest", std::move(s), 0.45f);
}

// A barrel going up: a deep thump under a burst of rumble.
Clip blast() {
  Sound s = noise(0.7f, kDefaultRate, 91);
  lowPass(s, 700);
  expDecay(s, 0.12f);
  Sound thump = sweep(Wave::Sine, 90, 30, 0.5f);
  expDecay(thump, 0.12f);
  mixInto(s, thump, 1.0f);
  return finished("Blast", std::move(s), 0.85f);
}

// A goal from the stands: thousands of voices leaping up at once, low and high, with claps
// and whistles over them, holding and then dying down.
Clip crowdRoar() {
  Sound s = crowdBed(3.4f, 650, 61);
  Sound high = crowdBed(3.4f, 1600, 62);
  mixInto(s, high, 0.7f);
  Sound clap = noiseBurst(0.03f, 2500, 1.5f, {.attack = 0, .decay = 0.025f, .sustain = 0, .release = 0.005f}, kDefaultRate, 63);
  scatter(s, clap, 45, 0.2f, 0.7f, 64);
  for (int i = 0; i < 3; ++i) {
    Sound whistle = sweep(Wave::Sine, 1800.0f + 260.0f * static_cast<float>(i), 2600.0f + 200.0f * static_cast<float>(i), 0.5f);
    envelope(whistle, {.attack = 0.04f, .decay = 0.1f, .sustain = 0.7f, .release = 0.2f});
    mixInto(s, whistle, 0.12f, 0.35f + 0.5f * static_cast<float>(i));
  }
  envelope(s, {.attack = 0.18f, .decay = 0.6f, .sustain = 0.75f, .release = 1.6f});
  normalize(s, 0.8f);
  return toClip("CrowdRoar", s);
}

// The stands under play: a murmur that swells and falls, looping without a seam.
Clip crowdMurmur() {
  Sound s = crowdBed(6.0f, 700, 95);
  lowPass(s, 1800);
  loopCrossfade(s, 0.5f);
  return finished("CrowdBed", std::move(s), 0.5f);
}

struct Library {
  std::vector<Clip> passes{kick("Pass1", 1.0f, 0.45f, 1), kick("Pass2", 1.12f, 0.5f, 2), kick("Pass3", 0.9f, 0.4f, 3)};
  Clip hardPass = kick("HardPass", 0.8f, 0.8f, 4);
  Clip penaltyKick = kick("PenaltyKick", 0.7f, 0.9f, 5);
  Clip onFire = fire();
  Clip crowdDisappointment = disappointment();
  Clip crowdApplause = applause();
  Clip tackleSound = tackle();
  Clip coinSound = coin();
  Clip goalSound = goal();
  Clip balloonSound = balloon();
  Clip powerUpSound = powerUp();
  Clip refuseSound = refuse();
  Clip snapSound = snap();
  Clip buttonSound = button();
  Clip drawTickSound = drawTick();
  Clip meterSound = meter();
  Clip meterStopSound = meterStop();
  Clip starSound = star();
  Clip cardSound = card();
  Clip chestSound = chest();
  Clip blastSound = blast();
  Clip crowdBedSound = crowdMurmur();
  Clip crowdRoarSound = crowdRoar();
  Clip menuMusic = makeMenuMusic();
  Clip playMusic = makePlayMusic();
};

// Made on a worker thread of their own, started behind the loading screen: they take
// milliseconds (the music most), which on the main thread held up the frame that builds the
// first gameplay scene. Synthesis is seeded, so the clips are the same on any thread. At exit
// the future's last copy waits for the worker, should it still be at work.
#if defined(__EMSCRIPTEN__)
constexpr auto kMaking = std::launch::deferred;  // the page has no threads: made when first asked for
#else
constexpr auto kMaking = std::launch::async;
#endif
std::once_flag g_started;
std::shared_future<std::shared_ptr<const Library>> g_library;

const Library& library() {
  startMakingGameSounds();
  return *g_library.get();
}

}  // namespace

void startMakingGameSounds() {
  std::call_once(g_started, [] {
    g_library = std::async(kMaking, [] { return std::make_shared<const Library>(); }).share();
  });
}

void assignGameSounds(SoundManager& s) {
  const Library& lib = library();
  s.BallPassSounds = lib.passes;
  s.HardBallPassSound = lib.hardPass;
  s.PenalityKickSound = lib.penaltyKick;
  s.BallOnFireSound = lib.onFire;
  s.CrowdDisappointmentSound = lib.crowdDisappointment;
  s.CrowdApplauseSound = lib.crowdApplause;
  s.TackleSound = lib.tackleSound;
  s.CoinSound = lib.coinSound;
  s.GoalSound = lib.goalSound;
  s.BalloonSound = lib.balloonSound;
  s.PowerUpSound = lib.powerUpSound;
  s.RefuseSound = lib.refuseSound;
  s.SnapSound = lib.snapSound;
  s.ButtonSound = lib.buttonSound;
  s.DrawTickSound = lib.drawTickSound;
  s.MeterSound = lib.meterSound;
  s.MeterStopSound = lib.meterStopSound;
  s.StarSound = lib.starSound;
  s.CardSound = lib.cardSound;
  s.ChestSound = lib.chestSound;
  s.BlastSound = lib.blastSound;
  s.CrowdBedSound = lib.crowdBedSound;
  s.CrowdRoarSound = lib.crowdRoarSound;
  s.MenuMusic = lib.menuMusic;
  s.PlayMusic = lib.playMusic;
}

}  // namespace passline
