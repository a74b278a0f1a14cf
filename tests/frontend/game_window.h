#pragma once
// The whole game in a window of a given size: an engine with every system, the front end on
// it (no sound), and the shipped catalogue installed, starting on the gameplay scene. The
// tests that look at the game's screens as a player sees them start here.
#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "platform/app/settings.h"
#include "platform/core/engine.h"

namespace pl::test {

struct GameWindow {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;  // null when no window could be opened
  std::string error;                   // why not, or why the game would not install
  bool installed = false;
};

// Event files are not written; the console is quiet from the front end's opening on.
GameWindow openGameWindow(int width, int height, Settings settings = {});

}  // namespace pl::test
