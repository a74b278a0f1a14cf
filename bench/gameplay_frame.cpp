// A frame of the gameplay scene as the player meets it: the level running after "play",
// headless. Microseconds per frame and heap allocations per frame once warm.
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/game.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"
#include "session/game_manager.h"

#include "allocation_counter.h"

int main() {
  pl::log::setConsole(false);
  pl::EngineOptions eo;
  eo.settings.writeEventFiles = false;
  auto engine = pl::createEngine(eo);
  passline::GameOptions options;
  options.levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  options.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  if (!passline::installGame(*engine, options, errors)) {
    std::fprintf(stderr, "cannot install the game: %s\n", errors.empty() ? "" : errors[0].c_str());
    return 2;
  }
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 5; ++i) engine->frame(dt);
  engine->system<pl::UiSystem>()->click(*engine->find("PlayBtn"));
  for (int i = 0; i < 240; ++i) engine->frame(dt);  // warm: the tutorial hint is up and looping

  const int frames = 6000;
  long before = g_allocations;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine->frame(dt);
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
  long allocations = g_allocations - before;
  bool playing = passline::GameManager::instance && passline::GameManager::instance->IsGamePlayState();
  std::printf("gameplay frame (level running, tutorial hint looping): %.2f us per frame\n", us);
  std::printf("gameplay frame allocations when warm: %.3f per frame (%ld in %d frames; target 0)\n",
              double(allocations) / frames, allocations, frames);
  bool ok = playing && allocations == 0;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
