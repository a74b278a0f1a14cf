#include "session/settings_handler.h"

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline {

thread_local SettingsHandler* SettingsHandler::instance = nullptr;

void SettingsHandler::awake() { instance = this; }
void SettingsHandler::start() { apply(); }

void SettingsHandler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SettingsHandler::apply() {
  const bool sound = !GameKeys::instance || GameKeys::instance->GetSoundOn();
  if (SoundManager::instance) SoundManager::instance->SoundOn = sound;
  if (SoundStateText) SoundStateText->setText(sound ? "ON" : "OFF");
  const bool music = !GameKeys::instance || GameKeys::instance->GetMusicOn();
  if (SoundManager::instance) SoundManager::instance->MusicOn = music;
  if (MusicStateText) MusicStateText->setText(music ? "ON" : "OFF");
  const bool still = GameKeys::instance && GameKeys::instance->ReducedMotion();
  if (MotionStateText) MotionStateText->setText(still ? "ON" : "OFF");
}

void SettingsHandler::Open() {
  GameManager* game = GameManager::instance;
  if (!game || !game->IsMainMenuState()) return;
  game->gamestate = GameState::Setting;
  apply();
  if (SettingsDialogue) SettingsDialogue->setActive(true);
}

void SettingsHandler::Close() {
  GameManager* game = GameManager::instance;
  if (game && game->gamestate == GameState::Setting) game->gamestate = GameState::MainMenu;
  if (SettingsDialogue) SettingsDialogue->setActive(false);
}

void SettingsHandler::ToggleMusic() {
  if (!GameKeys::instance) return;
  GameKeys::instance->SetMusicOn(!GameKeys::instance->GetMusicOn());
  apply();
}

void SettingsHandler::ToggleReducedMotion() {
  if (!GameKeys::instance) return;
  GameKeys::instance->SetReducedMotion(!GameKeys::instance->ReducedMotion());
  apply();
}

void SettingsHandler::ToggleSound() {
  if (!GameKeys::instance) return;
  GameKeys::instance->SetSoundOn(!GameKeys::instance->GetSoundOn());
  apply();
}

}  // namespace passline
