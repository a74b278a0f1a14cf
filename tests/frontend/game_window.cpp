/*
 * Builds the game in dependency order: the engine, the front end on that engine, then the
 * installed game, stopping early when no window opens.
 */
#include "tests/frontend/game_window.h"

#include <vector>

#include "content/game.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace pl::test {

GameWindow openGameWindow(int width, int height, Settings settings) {
  GameWindow g;
  EngineOptions eo;
  eo.screenWidth = width;
  eo.screenHeight = height;
  eo.settings = std::move(settings);
  // Set after the move, so it overrides whatever the caller's settings say.
  eo.settings.writeEventFiles = false;
  g.engine = createEngine(eo);
  FrontEndOptions fo;
  fo.sound = false;
  fo.window.width = width;
  fo.window.height = height;
  g.frontEnd = FrontEnd::open(*g.engine, fo, g.error);
  // The game is not set up on this path, so installed stays false.
  if (!g.frontEnd) return g;
  log::setConsole(false);
  passline::GameOptions game;
  game.levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  game.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  g.installed = passline::installGame(*g.engine, game, errors);
  // Two messages a and b end up as "a; b".
  for (const std::string& e : errors) g.error += (g.error.empty() ? "" : "; ") + e;
  return g;
}

}  // namespace pl::test
