#pragma once
// The pause of a level in play: the HUD's pause button, or the window losing focus (a phone
// app sent to the background), stops the match clock (time scale 0) and shows the pause panel;
// from there the player resumes, restarts (a retry) or goes home to the main menu, where the
// level counts as neither lost nor retried: the attempt is reported as left.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class PauseHandler : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call

  pl::Handle<pl::GameObject> PauseDialogue;
  void visitHandles(pl::HandleVisitor& v) override { v(PauseDialogue); }
  bool Paused = false;

  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  void Pause();    // only while a level is played
  void Resume();
  void Restart();  // the retry path: reported as a retry
  void Home();     // reloads the level at its main menu

 private:
  void unfreeze();
  float timeScale_ = 1.0f;
};

}  // namespace passline
