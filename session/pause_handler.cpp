#include "session/pause_handler.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "session/game_manager.h"

namespace passline {

thread_local PauseHandler* PauseHandler::instance = nullptr;

void PauseHandler::awake() { instance = this; }

void PauseHandler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PauseHandler::onApplicationPause(bool paused) {
  if (paused) Pause();  // coming back, the player resumes with the button
}

void PauseHandler::Pause() {
  if (Paused || !GameManager::instance || !GameManager::instance->IsGamePlayState()) return;
  Paused = true;
  pl::Time& time = engine().time();
  timeScale_ = time.timeScale > 0 ? time.timeScale : 1.0f;
  time.timeScale = 0;
  if (PauseDialogue) PauseDialogue->setActive(true);
}

void PauseHandler::unfreeze() {
  if (!Paused) return;
  Paused = false;
  engine().time().timeScale = timeScale_;
  if (PauseDialogue) PauseDialogue->setActive(false);
}

void PauseHandler::Resume() { unfreeze(); }

void PauseHandler::Restart() {
  unfreeze();
  if (GameManager::instance) GameManager::instance->RetryGameplay();
}

void PauseHandler::Home() {
  unfreeze();
  if (GameManager::instance) GameManager::instance->LeaveToMainMenu();
}

}  // namespace passline
