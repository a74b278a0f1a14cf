#pragma once
// The game's entry: registers its scenes with the engine and starts the first one.
#include <string>
#include <vector>

#include "level/level_catalogue.h"

namespace pl {
class Engine;
}

namespace passline {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kGamePlayScene = "GamePlay";

struct GameOptions {
  std::string levelsDir = "data/levels";
  int testLevel = 0;  // > 0: always play this template of the catalogue (its level manager's test switch)
  std::string startScene = kStartupScene;
  float startupLoadSeconds = 1.0f;  // how long the gameplay scene's background load takes
};

// What the game was built from; kept for the life of the engine.
struct GameContent {
  GameOptions options;
  LevelCatalogue catalogue;
};

// Loads the level catalogue, registers the scenes and loads the start scene. Returns false,
// with the reasons in `errors`, when the catalogue has no usable level; refused files are
// listed in `errors` either way (and logged), and the valid ones are played.
bool installGame(pl::Engine& engine, const GameOptions& options, std::vector<std::string>& errors);

// The content the game was installed with (null before installGame).
const GameContent* installedContent();

}  // namespace passline
