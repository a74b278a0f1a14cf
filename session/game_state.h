#pragma once
namespace passline {

// The life of a level. Setting: the settings panel is open over the main menu.
enum class GameState : int { MainMenu = 0, GamePlay = 1, GameOver = 2, LevelComplete = 3, Setting = 4, SkinSelection = 5 };

const char* gameStateName(GameState s);

}  // namespace passline
