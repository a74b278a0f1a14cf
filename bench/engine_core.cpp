// Cost of one engine frame for a busy scene: 300 behaviours with a tiny update, 300 endless
// tweens and 100 timed sequences that keep waiting and restarting. Prints nanoseconds per
// frame and heap allocations per frame once warm; the empty frame is the baseline.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween.h"

#include "allocation_counter.h"


namespace {

// A tiny per-frame and per-step job, like a marker drifting or a timer counting.
struct Drifter : pl::Behaviour {
  float x = 0;
  int steps = 0;
  void update() override {
    x += engine().time().deltaTime();
    if (x > 1) x -= 1;
    transform().setLocalPosition({x, 0, 0});
  }
  void fixedUpdate() override { ++steps; }
};

// Waits, then starts its next wait as a fresh sequence and ends: coroutine frames churn
// through the pool, as delayed calls do in play.
struct Pulse : pl::Behaviour {
  float period = 0.5f;
  long beats = 0;
  void start() override { startSequence(Beat()); }

 private:
  pl::Sequence Beat() {
    co_await pl::wait(period);
    ++beats;
    startSequence(Beat());
  }
};

using Clock = std::chrono::steady_clock;

struct Measure {
  double nsPerFrame;
  long allocations;
};

Measure run(pl::Engine& engine, int frames) {
  const float dt = 1.0f / 60;
  long before = g_allocations;
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) engine.frame(dt);
  auto t1 = Clock::now();
  return {std::chrono::duration<double, std::nano>(t1 - t0).count() / frames, g_allocations - before};
}

}  // namespace

int main() {
  pl::log::setConsole(false);
  constexpr int kWarm = 600, kFrames = 20000;

  pl::Engine empty;
  empty.addSystem<pl::TweenManager>();
  empty.addSystem<pl::SceneManager>(empty);
  run(empty, kWarm);
  const Measure base = run(empty, kFrames);

  pl::Engine engine;
  auto& tweens = engine.addSystem<pl::TweenManager>();
  engine.addSystem<pl::SceneManager>(engine);
  for (int i = 0; i < 300; ++i) engine.createObject("Drifter " + std::to_string(i)).addComponent<Drifter>();
  for (int i = 0; i < 300; ++i) {
    auto& go = engine.createObject("Bob " + std::to_string(i));
    pl::tween::moveLocalY(go, 1.0f, 0.5f + 0.002f * i).setEase(pl::Ease::InOutQuad).setLoops(-1, pl::LoopType::Yoyo);
  }
  long beatsExpected = 0;
  std::vector<Pulse*> pulses;
  for (int i = 0; i < 100; ++i) {
    auto& p = engine.createObject("Pulse " + std::to_string(i)).addComponent<Pulse>();
    p.period = 0.1f + 0.01f * i;
    pulses.push_back(&p);
  }
  run(engine, kWarm);  // every pool and list at its working size
  const Measure busy = run(engine, kFrames);
  for (Pulse* p : pulses) beatsExpected += p->beats;

  const bool fast = busy.nsPerFrame < 50000;
  const bool quiet = busy.allocations == 0;
  std::printf("engine frame, 300 behaviours + %zu tweens + %zu sequences: %.0f ns per frame (target < 50000 ns)\n",
              tweens.playingCount(), engine.sequences().runningCount(), busy.nsPerFrame);
  std::printf("engine frame allocations when warm: %.3f per frame (%ld in %d frames; target 0)\n",
              static_cast<double>(busy.allocations) / kFrames, busy.allocations, kFrames);
  std::printf("empty frame: %.0f ns (%ld allocations); the busy scene costs %.1fx an empty frame\n", base.nsPerFrame,
              base.allocations, busy.nsPerFrame / base.nsPerFrame);
  std::printf("sequence resumes while warm and timed: %ld\n", beatsExpected);
  std::printf("%s\n", fast && quiet ? "OK" : "OVER TARGET");
  return fast && quiet ? 0 : 1;
}
