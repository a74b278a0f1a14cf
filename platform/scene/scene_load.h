#pragma once
// A background scene load, as a loading screen watches it.
#include <string>

namespace pl {

class SceneLoad {
 public:
  float progress() const { return progress_; }  // climbs to 0.9 while loading; 1 once switched
  bool isDone() const { return done_; }          // the new scene has replaced the old one
  const std::string& sceneName() const { return scene_; }

  // While false, a finished load waits at progress 0.9 instead of switching scenes.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  double startedAt_ = 0;   // unscaled time of the request
  float loadSeconds_ = 0;  // simulated time the load takes
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace pl
