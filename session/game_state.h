#pragma once
namespace passline {

// The life of a level. Setting is declared for the saved numbering and never entered.
enum class GameState : int { MainMenu = 0, GamePlay = 1, GameOver = 2, LevelComplete = 3, Setting = 4, SkinSelection = 5 };

const char* gameStateName(GameState s);

}  // namespace passline
