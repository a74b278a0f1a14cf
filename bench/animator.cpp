// Animation phase cost for a full pitch of characters: microseconds per update and heap
// allocations per update once warm. Also the mixer pulling one device buffer.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include "allocation_counter.h"


namespace {

// Hears the clip events a character's body raises, as the game's event relay does.
struct Relay : pl::Behaviour {
  long heard = 0;
  bool onAnimationEvent(std::string_view) override {
    ++heard;
    return true;
  }
};

// One asset is built here and shared by every character, so the per-character cost measured is
// that of its animator. Phase and Strafe drive the any-state transitions; only Pass also has a way
// out by itself, to Idle at the end of its clip.
std::shared_ptr<pl::AnimatorAsset> characterAsset() {
  using T = pl::AnimTransition;
  auto clip = [](const char* name, float length, bool loop) {
    return std::make_shared<pl::AnimClip>(name, length, loop, name);
  };
  auto a = std::make_shared<pl::AnimatorAsset>("Character");
  a->addInteger("Phase");
  a->addInteger("Idle");
  a->addInteger("Strafe");
  a->addBool("Base");
  a->addState("Idle", clip("idle", 1.2f, true));
  auto run = clip("run", 0.5f, true);
  // Both events lie inside the 0.5 s loop, so each full loop passes two of them.
  run->setRootMotion({0, 0, 1.5f}).addEvent(0.1f, "FootL").addEvent(0.35f, "FootR");
  a->addState("Run", run);
  auto pass = clip("pass", 0.9f, false);
  pass->addEvent(0.45f, "KickIt").addEvent(0.85f, "PlayNormalAnimation");
  a->addState("Pass", pass);
  auto strafe = clip("strafe_left", 0.6f, true);
  strafe->setRootMotion({-0.8f, 0, 0});
  a->addState("Strafe", strafe);
  a->addTransition(T::anyState("Pass").when("Phase", 1));
  a->addTransition(T::anyState("Run").when("Phase", 4));
  a->addTransition(T::anyState("Strafe").when("Strafe", 1));
  // Both conditions must hold: with Phase 0 and Strafe 1 this transition does not match, and only
  // the Strafe one above does.
  a->addTransition(T::anyState("Idle").when("Phase", 0).when("Strafe", 0));
  a->addTransition(T::between("Pass", "Idle").afterExit(1));
  return a;
}

using Clock = std::chrono::steady_clock;

}  // namespace

int main() {
  pl::log::setConsole(false);
  pl::Engine engine;
  auto& animation = engine.addSystem<pl::AnimationSystem>();
  auto& audio = engine.addSystem<pl::AudioSystem>(engine);

  constexpr int kCharacters = 40;
  auto asset = characterAsset();
  std::vector<pl::Animator*> bodies;
  std::vector<Relay*> relays;
  for (int i = 0; i < kCharacters; ++i) {
    auto& root = engine.createObject("Character " + std::to_string(i + 1));
    auto& body = engine.createObject("Body", &root.transform());
    auto& anim = body.addComponent<pl::Animator>(asset);
    // Even indices apply root motion, so 20 of the 40 bodies take that path and the rest do not.
    anim.setApplyRootMotion(i % 2 == 0);
    // The relay sits on the same object as the animator. Both lists keep plain pointers into the
    // engine's scene, so the bodies must outlive the last read of the relays' counts.
    relays.push_back(&body.addComponent<Relay>());
    bodies.push_back(&anim);
  }

  const float dt = 1.0f / 60;
  const int phases[] = {0, 4, 1, 4, 0};
  auto update = [&](int tick) {
    // Requests change every half second, spread over the characters, as play would.
    if (tick % 30 == 0)
      for (int i = 0; i < kCharacters; ++i) {
        // The index shifts each character's place in the cycle. At tick 30, character 0 takes
        // phases[1], which is 4, and character 1 takes phases[2], which is 1; Strafe is 1 for
        // indices 6, 13, 20, 27 and 34.
        bodies[i]->setInteger("Phase", phases[(tick / 30 + i) % 5]);
        bodies[i]->setInteger("Strafe", (tick / 30 + i) % 7 == 0 ? 1 : 0);
      }
    // Only the animation system is stepped, not a whole engine frame, so the figure leaves out the
    // other systems.
    animation.animate(dt);
  };

  int tick = 0;
  for (; tick < 600; ++tick) update(tick);  // warm: every state entered, every event raised

  constexpr int kUpdates = 20000;
  // The counter is read outside the two clock readings, and tick runs on from the warm-up, so the
  // request pattern continues instead of starting again.
  long allocsBefore = g_allocations;
  auto t0 = Clock::now();
  for (int i = 0; i < kUpdates; ++i, ++tick) update(tick);
  auto t1 = Clock::now();
  long allocs = g_allocations - allocsBefore;
  double usPerUpdate = std::chrono::duration<double, std::micro>(t1 - t0).count() / kUpdates;
  long events = 0;
  for (Relay* r : relays) events += r->heard;

  // The mixer: eight sources sounding at once, one 512-frame stereo buffer at 48 kHz.
  std::vector<std::shared_ptr<pl::AudioClip>> clips;
  for (int i = 0; i < 8; ++i) {
    pl::synth::Sound s = pl::synth::sweep(pl::synth::Wave::Sine, 200.0f + 50 * i, 80, 2.0f);
    clips.push_back(pl::synth::toClip("c" + std::to_string(i), std::move(s)));
  }
  for (int i = 0; i < 8; ++i) {
    auto& src = engine.createObject("Speaker").addComponent<pl::AudioSource>(clips[i]);
    // The mixer is pulled 5100 times, about 54 s of sound (5100 * 512 / 48000). Looping keeps all
    // eight sources sounding throughout; otherwise later buffers would have less to mix.
    src.setLoop(true);
    src.play();
  }
  audio.setOutputActive(true);
  // Two floats per frame, one for each channel; the one buffer is reused, so it adds nothing to
  // the allocation count.
  std::vector<float> buffer(512 * 2);
  // Unmeasured pulls, so that first-use work stays out of the timing.
  for (int i = 0; i < 100; ++i) audio.mix(buffer.data(), 512, 48000, 2);
  constexpr int kBuffers = 5000;
  long mixAllocsBefore = g_allocations;
  auto m0 = Clock::now();
  for (int i = 0; i < kBuffers; ++i) audio.mix(buffer.data(), 512, 48000, 2);
  auto m1 = Clock::now();
  long mixAllocs = g_allocations - mixAllocsBefore;
  double usPerBuffer = std::chrono::duration<double, std::micro>(m1 - m0).count() / kBuffers;

  std::printf("animator update, %d characters: %.2f us per update (target < 100 us)\n", kCharacters, usPerUpdate);
  std::printf("animator update allocations when warm: %.3f per update (%ld in %d updates; target 0)\n",
              static_cast<double>(allocs) / kUpdates, allocs, kUpdates);
  std::printf("clip events raised while timed: %ld\n", events);
  // A buffer lasts 512 / 48000 s, about 10.67 ms, so a mix of 106.7 us would print as 1%.
  std::printf("mixer, 8 sources, 512 stereo frames at 48 kHz: %.2f us per buffer (%.3f%% of its %.2f ms), "
              "%ld allocations\n",
              usPerBuffer, 100.0 * usPerBuffer / (512.0 / 48000 * 1e6), 512.0 / 48000 * 1e3, mixAllocs);
  // The mixer's time is reported but not judged. Where allocations are not counted, both counts
  // stay 0 and only the update time can fail the run.
  bool ok = allocs == 0 && mixAllocs == 0 && usPerUpdate < 100;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
