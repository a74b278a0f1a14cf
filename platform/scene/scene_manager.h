#pragma once
// Scenes by name: each is a builder that makes its objects. A load switches scenes at the end
// of the frame: the old scene's objects are destroyed (except those marked to survive) and
// the new scene is built inside a build scope, so its create and enable hooks run once the
// whole scene exists, in creation order.
//
// One switch is pending at a time; a later request replaces one that has not taken effect.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/scene_load.h"

namespace pl {

class SceneManager final : public EngineSystem {
 public:
  using Builder = std::function<void(Engine&)>;
  using LoadedListener = std::function<void(const std::string& scene)>;

  explicit SceneManager(Engine& engine);

  void registerScene(std::string name, Builder builder);  // replaces a builder of that name
  bool hasScene(std::string_view name) const;

  void loadScene(std::string_view name);  // switches at the end of this frame
  // Switches after a simulated background load, once activation is allowed. An unknown name
  // logs an error and gives a load that never completes.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  // Switches now; for start-up and tools, never from inside a frame.
  void loadSceneImmediately(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }  // empty before any load
  int activeSceneId() const { return engine_.activeScene(); }  // a fresh id for every load
  bool switchPending() const { return pending_ != nullptr; }

  void setBackgroundLoadSeconds(float seconds);  // for loads started afterwards
  float backgroundLoadSeconds() const { return backgroundLoadSeconds_; }

  // Called after each switch, once the new scene's create and enable hooks have run.
  int addSceneLoadedListener(LoadedListener listener);  // returns an id for removal
  void removeSceneLoadedListener(int id);

  void afterInput() override;  // refreshes the background load's progress for this frame
  void endOfFrame() override;  // performs a due switch

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  struct Listener {
    int id;
    LoadedListener fn;
  };
  const Scene* findScene(std::string_view name) const;
  void refreshProgress(SceneLoad& load) const;
  void switchTo(const std::string& name);

  Engine& engine_;
  std::vector<Scene> scenes_;
  std::vector<Listener> listeners_;
  std::shared_ptr<SceneLoad> pending_;
  std::string activeName_;
  float backgroundLoadSeconds_ = 0.5f;
  int nextSceneId_ = 1;
  int nextListenerId_ = 1;
};

}  // namespace pl
