#pragma once
// The engine with every system installed, as the game, the simulator and the window use it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/settings.h"
#include "platform/core/engine.h"

namespace pl {

struct EngineOptions {
  uint64_t seed = 1;
  std::string storePath;  // the progress store file; empty for a store in memory
  Settings settings;      // deployment settings (Settings::load), defaults when not given
  int screenWidth = 540, screenHeight = 960;
};

// Systems in the order their hooks run within a phase: the store and application services,
// the SDK services, physics, UI, tweens, animation, audio, rendering, and the scene manager
// last, so that a scene switch at the end of a frame follows everything else.
std::unique_ptr<Engine> createEngine(const EngineOptions& options);

}  // namespace pl
