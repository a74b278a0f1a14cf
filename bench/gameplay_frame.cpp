// A frame of the gameplay scene as the player meets it: the level running after "play",
// headless. Microseconds per frame and heap allocations per frame once warm.
#include <chrono>
#include <cstdio>

#include "session/game_manager.h"

#include "allocation_counter.h"
#include "headless_game.h"

namespace bench = passline::bench;

int main() {
  auto engine = bench::startGame();
  if (!engine) return 2;
  bench::pressPlay(*engine, 240);  // warm: the tutorial hint is up and looping
  const float dt = bench::kFrameSeconds;

  const int frames = 6000;
  long before = g_allocations;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine->frame(dt);
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
  long allocations = g_allocations - before;
  bool playing = pl::service<passline::GameManager>() && pl::service<passline::GameManager>()->IsGamePlayState();
  std::printf("gameplay frame (level running, tutorial hint looping): %.2f us per frame\n", us);
  std::printf("gameplay frame allocations when warm: %.3f per frame (%ld in %d frames; target 0)\n",
              double(allocations) / frames, allocations, frames);
  bool ok = playing && allocations == 0;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
