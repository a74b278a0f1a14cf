/*
 * Chooses the background sound from the game state on every update, so state changes need not
 * announce themselves.
 */
#include "session/ambience_handler.h"

#include "audio/sound_manager.h"
#include "session/game_manager.h"

namespace passline {

void AmbienceHandler::update() {
  SoundManager* sounds = service<SoundManager>();
  const GameManager* game = service<GameManager>();
  if (!sounds || !game) return;
  // There is no default: a state not listed here would leave the last ambience as it was set.
  switch (game->gamestate) {
    case GameState::MainMenu:
    case GameState::Setting:
    case GameState::SkinSelection: sounds->SetAmbience(sounds->MenuMusic, false); break;
    case GameState::GamePlay: sounds->SetAmbience(sounds->PlayMusic, true); break;
    case GameState::GameOver:
    case GameState::LevelComplete: sounds->SetAmbience(sounds->PlayMusic, false); break;
  }
}

}  // namespace passline
