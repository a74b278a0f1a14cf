/*
 * Carries the stored sound, music and motion choices to the sound manager and the panel's labels.
 * The toggles write the flipped choice to GameKeys and then call apply, which reads everything
 * back, so the keys remain the one source. Open and Close move the game between the MainMenu and
 * Setting states along with the panel.
 */
#include "session/settings_handler.h"

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_call.h"
#include "platform/ui/text.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline {

void SettingsHandler::awake() { services().provide(*this); }
void SettingsHandler::start() { apply(); }

void SettingsHandler::onDestroy() {
  services().withdraw(*this);
}

void SettingsHandler::apply() {
  // Without GameKeys sound counts as on, and so does music below, while reduced motion counts as
  // off.
  const bool sound = !service<GameKeys>() || service<GameKeys>()->GetSoundOn();
  if (service<SoundManager>()) service<SoundManager>()->SoundOn = sound;
  if (SoundStateText) SoundStateText->setText(sound ? "ON" : "OFF");
  const bool music = !service<GameKeys>() || service<GameKeys>()->GetMusicOn();
  if (service<SoundManager>()) service<SoundManager>()->MusicOn = music;
  if (MusicStateText) MusicStateText->setText(music ? "ON" : "OFF");
  const bool still = service<GameKeys>() && service<GameKeys>()->ReducedMotion();
  if (MotionStateText) MotionStateText->setText(still ? "ON" : "OFF");
}

void SettingsHandler::Open() {
  GameManager* game = service<GameManager>();
  // Any state but the main menu is refused, so opening cannot overwrite GamePlay or an end state
  // with Setting.
  if (!game || !game->IsMainMenuState()) return;
  game->gamestate = GameState::Setting;
  apply();
  if (SettingsDialogue) SettingsDialogue->setActive(true);
}

void SettingsHandler::Close() {
  GameManager* game = service<GameManager>();
  // Only Setting is turned back into MainMenu; a call in another state, such as GamePlay, hides
  // the panel and leaves the state alone.
  if (game && game->gamestate == GameState::Setting) game->gamestate = GameState::MainMenu;
  if (SettingsDialogue) SettingsDialogue->setActive(false);
}

void SettingsHandler::ToggleMusic() {
  if (!service<GameKeys>()) return;
  service<GameKeys>()->SetMusicOn(!service<GameKeys>()->GetMusicOn());
  apply();
}

void SettingsHandler::ToggleReducedMotion() {
  if (!service<GameKeys>()) return;
  service<GameKeys>()->SetReducedMotion(!service<GameKeys>()->ReducedMotion());
  apply();
}

void SettingsHandler::ToggleSound() {
  // With no GameKeys there is nowhere to keep a choice, so the switch does nothing.
  if (!service<GameKeys>()) return;
  service<GameKeys>()->SetSoundOn(!service<GameKeys>()->GetSoundOn());
  apply();
}

const pl::MethodTable* SettingsHandler::sceneMethods() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const pl::MethodTable table("SettingsHandler", {PL_SCENE_METHOD(SettingsHandler, Open),
                                                         PL_SCENE_METHOD(SettingsHandler, Close),
                                                         PL_SCENE_METHOD(SettingsHandler, ToggleSound),
                                                         PL_SCENE_METHOD(SettingsHandler, ToggleMusic),
                                                         PL_SCENE_METHOD(SettingsHandler, ToggleReducedMotion)});
  return &table;
}

}  // namespace passline
