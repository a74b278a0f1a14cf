#pragma once
// The start-up scene's loading bar: fills over Speed seconds while the gameplay scene loads
// in the background, and lets it take over once the bar is full and the scene is ready.
// Without a bar the same Speed seconds still pass before the hand-over.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Image;
class SceneLoad;
}  // namespace pl

namespace passline {

class Loading : public pl::Behaviour {
 public:
  std::string SceneToLoad = "GamePlay";
  pl::Handle<pl::Image> Fill;
  void visitHandles(pl::HandleVisitor& v) override { v(Fill); }
  float Speed = 6;

  void awake() override;
  const pl::SceneLoad* load() const { return load_.get(); }

 private:
  pl::Sequence LoadSequence();
  pl::Sequence WaitWithoutBar();
  pl::Sequence ActivationSequence();
  std::shared_ptr<pl::SceneLoad> load_;
};

}  // namespace passline
