/*
 * Takes the window's run from parsed options to a loaded scene. Settings come first, because both
 * the store's path and the engine are made from them; installContent then works on the finished
 * engine. Failures the run cannot go on from come back as false, with the reason in `error` or on
 * standard error.
 */
#include "apps/passline/game_setup.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "apps/automation/event_files.h"
#include "apps/automation/options.h"

#include "content/game.h"
#include "frontend/demo_scene.h"
#include "platform/app/app_services.h"
#include "platform/app/settings.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/wall_clock.h"

namespace passline::app {

bool loadSettings(const AppOptions& o, pl::Settings& out, std::string& error) {
  out = pl::Settings();
  const std::string& file = o.common.settings;
  if (!file.empty()) {
    if (!out.loadFile(file, true)) {
      error = "--settings: " + file + " cannot be used (see the log above)";
      return false;
    }
  } else {
    out.loadFile(pl::automation::dataPath("data/settings.toml"), false);
  }
  // Read even when --settings names a file, so the user's values go over that file's; a missing
  // user file is no error.
  if (auto user = pl::Settings::defaultUserFile(); !user.empty()) out.loadFile(user, false);
  out.applyEnvironment();
  return true;
}

// The first non-empty choice wins: with no --store, no storeFile and userDataDir "/tmp/p", the
// result is "/tmp/p/progress.db". main calls this as well, to put the font cache in the same
// folder, so both calls must see the same settings.
std::string storePath(const AppOptions& o, const pl::Settings& settings) {
  if (!o.common.store.empty()) return o.common.store;
  if (!settings.storeFile.empty()) return settings.storeFile;
  std::filesystem::path dir = settings.userDataDir.empty() ? pl::AppServices::defaultUserDataDir()
                                                           : std::filesystem::path(settings.userDataDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a folder that cannot be made shows up as a store error
  return (dir / "progress.db").string();
}

std::unique_ptr<pl::Engine> makeEngine(const AppOptions& o, pl::Settings settings) {
  pl::EngineOptions eo;
  eo.seed = o.common.seed;
  // Must run before the settings are moved into the engine options below.
  eo.storePath = storePath(o, settings);
  pl::automation::placeEventFiles(o.common, settings, true);
  eo.settings = std::move(settings);
  eo.screenWidth = o.common.width;
  eo.screenHeight = o.common.height;
  auto engine = pl::createEngine(eo);
  engine->random().setSeed(o.common.seed);
  // A player's ad pacing follows the real UTC clock; the simulator's is made of game frames.
  if (auto* clock = engine->system<pl::sdk::WallClock>()) clock->useSystemClock(true);
  return engine;
}

bool installContent(pl::Engine& engine, const AppOptions& o) {
  auto* scenes = engine.system<pl::SceneManager>();
  // The demonstration scene returns early, so the level folder, test level and --start have no
  // effect with it.
  if (o.demo) {
    pl::registerDemoScene(engine);
    scenes->loadSceneImmediately(pl::kDemoScene);
    return true;
  }
  GameOptions game;
  game.levelsDir = o.common.levels;
  game.testLevel = o.common.testLevel.value_or(0);
  if (!o.common.start.empty()) game.startScene = o.common.start;
  std::vector<std::string> errors;
  bool installed = installGame(engine, game, errors);
  // Errors are printed even when the install succeeds; only a false result stops the window's run,
  // whereas the simulator stops on any error.
  for (const std::string& e : errors) std::cerr << "passline: " << e << "\n";
  if (!installed) return false;
  // An unknown --start shows only as a different active scene once installGame has returned.
  if (scenes->activeSceneName() != game.startScene) {
    std::cerr << "passline: --start: unknown scene '" << game.startScene << "'\n";
    return false;
  }
  return true;
}

}  // namespace passline::app
