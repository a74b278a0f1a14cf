/*
 * Loads the next scene in the background behind a bar that fills at a fixed pace, unrelated to
 * real progress.
 */
#include "session/loading.h"

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace passline {

void Loading::awake() { startSequence(LoadSequence()); }

pl::Sequence Loading::LoadSequence() {
  co_await pl::wait(0);
  load_ = engine().system<pl::SceneManager>()->loadSceneAsync(SceneToLoad);
  // Held back so the scene can't appear before the bar, or the equal wait without one, has
  // finished.
  load_->allowSceneActivation = false;
  if (!Fill) {
    startSequence(WaitWithoutBar());
    co_return;
  }
  pl::tween::fill(*Fill, 1.0f, Speed).setEase(pl::Ease::Linear).setOnComplete([this] {
    startSequence(ActivationSequence());
  });
}

pl::Sequence Loading::WaitWithoutBar() {
  co_await pl::wait(Speed);
  startSequence(ActivationSequence());
}

pl::Sequence Loading::ActivationSequence() {
  while (!load_->isDone()) {
    // Activation is allowed once loading reaches 0.9; until then this looks again every frame.
    if (load_->progress() >= 0.9f) load_->allowSceneActivation = true;
    co_await pl::nextFrame();
  }
}

}  // namespace passline
