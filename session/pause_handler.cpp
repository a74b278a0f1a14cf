/*
 * Freezes a level by setting the engine's time scale to 0, and thaws it on each way out of the
 * pause panel. Pause saves the scale that was running; Resume, Restart and Home all go through
 * unfreeze, which puts it back.
 */
#include "session/pause_handler.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_call.h"
#include "session/game_manager.h"

namespace passline {

void PauseHandler::awake() { services().provide(*this); }

void PauseHandler::onDestroy() {
  services().withdraw(*this);
}

void PauseHandler::onApplicationPause(bool paused) {
  if (paused) Pause();  // coming back, the player resumes with the button
}

void PauseHandler::Pause() {
  // A second call while paused must stop here: it would read the 0 set below and lose the saved
  // scale.
  if (Paused || !service<GameManager>() || !service<GameManager>()->IsGamePlayState()) return;
  Paused = true;
  pl::Time& time = engine().time();
  // A scale of 0 is replaced by 1, or unfreezing would leave the clock stopped; 0.5 is kept as
  // 0.5.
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
  // Thawed first, so the retry does not begin with the clock at 0.
  unfreeze();
  if (service<GameManager>()) service<GameManager>()->RetryGameplay();
}

void PauseHandler::Home() {
  unfreeze();
  if (service<GameManager>()) service<GameManager>()->LeaveToMainMenu();
}

const pl::MethodTable* PauseHandler::sceneMethods() const {
  static const pl::MethodTable table("PauseHandler", {PL_SCENE_METHOD(PauseHandler, Pause),
                                                      PL_SCENE_METHOD(PauseHandler, Resume),
                                                      PL_SCENE_METHOD(PauseHandler, Restart),
                                                      PL_SCENE_METHOD(PauseHandler, Home)});
  return &table;
}

}  // namespace passline
