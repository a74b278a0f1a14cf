/*
 * Prepares what the simulator's main needs before the game goes in: loadSettings fills a Settings,
 * makeEngine consumes it to create the engine, and registerEmptyScene adds a scene to that
 * engine's SceneManager.
 */
#include "apps/passline-sim/sim_engine.h"

#include <filesystem>

#include "apps/automation/event_files.h"
#include "apps/automation/options.h"

#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

namespace pl::sim {

bool loadSettings(const automation::Options& options, Settings& out, std::string& error) {
  out = Settings();
  if (!options.settings.empty()) {
    if (!out.loadFile(options.settings, true)) {
      error = "--settings: " + options.settings + " cannot be used (see the log above)";
      return false;
    }
  } else {
    // The result is ignored, so a run without this file goes on with the defaults; only a file
    // named by --settings can fail the run.
    out.loadFile(pl::automation::dataPath("data/settings.toml"), false);
  }
  out.applyEnvironment();
  return true;
}

std::unique_ptr<Engine> makeEngine(const automation::Options& options, const std::string& storePath,
                                   Settings settings) {
  settings.launchUrls = false;  // a simulated player never opens a browser
  automation::placeEventFiles(options, settings, false);
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.storePath = storePath;
  // The settings are moved away here, so every change to them has to come before this line.
  engineOptions.settings = std::move(settings);
  engineOptions.screenWidth = options.width;
  engineOptions.screenHeight = options.height;
  return createEngine(engineOptions);
}

void registerEmptyScene(Engine& engine) {
  // Registers without loading; main does this before installGame loads the start scene, so
  // `--start Empty` finds it.
  engine.system<SceneManager>()->registerScene(kEmptyScene, [](Engine&) {});
}

}  // namespace pl::sim
