/*
 * Turns a game state into its fixed name; a number outside the enum, possible through a cast,
 * falls past the switch and gives "Unknown".
 */
#include "session/game_state.h"

namespace passline {

const char* gameStateName(GameState s) {
  switch (s) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::GamePlay: return "GamePlay";
    case GameState::GameOver: return "GameOver";
    case GameState::LevelComplete: return "LevelComplete";
    case GameState::Setting: return "Setting";
    case GameState::SkinSelection: return "SkinSelection";
  }
  return "Unknown";
}

}  // namespace passline
