#pragma once
// The game as the benchmarks start it: an engine without a window, the game installed from the
// source tree's levels straight into the gameplay scene, and "play" pressed once the scene is
// up. Header only: every benchmark is one file of its own.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"

namespace passline::bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

inline std::string levelsDir() { return std::string(PASSLINE_SOURCE_DIR) + "/data/levels"; }

// Null, with the reason printed, when the game does not install. testLevel > 0 plays that
// level of the catalogue every time.
inline std::unique_ptr<pl::Engine> startGame(int testLevel = 0) {
  pl::log::setConsole(false);
  pl::EngineOptions eo;
  eo.settings.writeEventFiles = false;
  auto engine = pl::createEngine(eo);
  GameOptions options;
  options.levelsDir = levelsDir();
  options.testLevel = testLevel;
  options.startScene = kGamePlayScene;
  std::vector<std::string> errors;
  if (!installGame(*engine, options, errors)) {
    std::fprintf(stderr, "cannot install the game: %s\n", errors.empty() ? "" : errors[0].c_str());
    return nullptr;
  }
  return engine;
}

// Lets the scene come up, presses "play" and plays on for `frames` frames.
inline void pressPlay(pl::Engine& engine, int frames) {
  for (int i = 0; i < 5; ++i) engine.frame(kFrameSeconds);
  engine.system<pl::UiSystem>()->click(*engine.find("PlayBtn"));
  for (int i = 0; i < frames; ++i) engine.frame(kFrameSeconds);
}

}  // namespace passline::bench
