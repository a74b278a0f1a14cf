/*
 * Builds the game's content in a local object, then hands it to the engine's scene manager as two
 * scene builders and loads the start scene. Refused level files are logged and added to the errors
 * without stopping the install; each later check that fails adds its reason and returns false. The
 * content moves into the thread's own pointer only after the checks, so a failed install leaves
 * that pointer as it was. The scene builders keep a reference to the content, so it must outlive
 * them.
 */
#include "content/game.h"

#include <memory>

#include "content/scenes.h"
#include "content/templates.h"
#include "level/level_errors.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"

namespace passline {

namespace {
thread_local std::unique_ptr<GameContent> g_content;  // each thread runs a game of its own
}

const GameContent* installedContent() { return g_content.get(); }

bool installGame(pl::Engine& engine, const GameOptions& options, std::vector<std::string>& errors) {
  auto content = std::make_unique<GameContent>();
  content->options = options;
  content->catalogue = loadLevelCatalogue(options.levelsDir, content::templateFacts());
  for (auto& e : content->catalogue.errors) {
    pl::log::error(err::LevelFileRefused, "Level file refused: {}", e);
    errors.push_back(e);
  }
  // Findings leave the level playable: they are the designer's to read, not the player's.
  for (const LevelFinding& f : content->catalogue.findings) pl::log::warn(err::LevelCheckFinding, "Level check: {}", f.text());
  if (content->catalogue.levels.empty()) {
    errors.push_back(options.levelsDir + ": no usable level; the game cannot start");
    return false;
  }
  // Level numbers count from 1: with 12 levels, 12 passes and 13 is refused. Zero or less passes
  // too, and leaves the test switch off.
  if (options.testLevel > static_cast<int>(content->catalogue.levels.size())) {
    errors.push_back("--test-level " + std::to_string(options.testLevel) + ": the catalogue has only " +
                     std::to_string(content->catalogue.levels.size()) + " levels");
    return false;
  }
  pl::SceneManager* scenes = engine.system<pl::SceneManager>();
  if (!scenes) {
    errors.push_back("the engine has no scene manager");
    return false;
  }
  g_content = std::move(content);
  const GameContent& c = *g_content;
  scenes->registerScene(kStartupScene, [&c](pl::Engine& e) { content::buildStartupScene(e, c); });
  scenes->registerScene(kGamePlayScene, [&c](pl::Engine& e) { content::buildGamePlayScene(e, c); });
  scenes->setBackgroundLoadSeconds(options.startupLoadSeconds);
  scenes->loadSceneImmediately(options.startScene);
  return true;
}

}  // namespace passline
