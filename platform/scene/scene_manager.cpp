#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/log.h"

namespace pl {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::registerScene(std::string name, Builder builder) {
  if (!builder) {
    log::error(Err::SceneNoBuilder, "Scene '{}' registered without a builder; ignored", name);
    return;
  }
  for (Scene& s : scenes_)
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const { return findScene(name) != nullptr; }

const SceneManager::Scene* SceneManager::findScene(std::string_view name) const {
  for (const Scene& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

void SceneManager::setBackgroundLoadSeconds(float seconds) {
  if (!(seconds >= 0)) {  // also refuses NaN
    log::error(Err::SceneBadLoadTime, "Background load time {} is not a number of seconds >= 0; kept {}", seconds,
               backgroundLoadSeconds_);
    return;
  }
  backgroundLoadSeconds_ = seconds;
}

void SceneManager::loadScene(std::string_view name) {
  if (!findScene(name)) {
    log::error(Err::SceneNotRegistered, "Scene '{}' is not registered; load ignored", name);
    return;
  }
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = std::string(name);
  load->startedAt_ = engine_.time().unscaledTime;
  pending_ = std::move(load);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = std::string(name);
  if (!findScene(name)) {
    log::error(Err::SceneNotRegistered, "Scene '{}' is not registered; background load ignored", name);
    return load;  // never progresses, so a loading screen waits safely
  }
  load->startedAt_ = engine_.time().unscaledTime;
  load->loadSeconds_ = backgroundLoadSeconds_;
  refreshProgress(*load);
  pending_ = load;
  return load;
}

void SceneManager::loadSceneImmediately(std::string_view name) {
  assert(!engine_.inFrame() &&
         "loadSceneImmediately() inside a frame would free objects under the frame loop; use loadScene().");
  if (!findScene(name)) {
    log::error(Err::SceneNotRegistered, "Scene '{}' is not registered; load ignored", name);
    return;
  }
  pending_.reset();
  switchTo(std::string(name));
}

void SceneManager::refreshProgress(SceneLoad& load) const {
  if (load.done_) return;
  const double elapsed = engine_.time().unscaledTime - load.startedAt_;
  // Loaded once the simulated time has passed; the 0.9 plateau is what loading screens test.
  if (elapsed + 1e-6 >= load.loadSeconds_)
    load.progress_ = 0.9f;
  else
    load.progress_ = 0.9f * static_cast<float>(elapsed / load.loadSeconds_);
}

void SceneManager::afterInput() {
  if (pending_) refreshProgress(*pending_);
}

void SceneManager::endOfFrame() {
  if (!pending_) return;
  refreshProgress(*pending_);
  if (pending_->progress_ < 0.9f || !pending_->allowSceneActivation) return;
  // Hooks of the new scene may request the next load; this one is no longer pending.
  std::shared_ptr<SceneLoad> load = std::move(pending_);
  pending_.reset();
  switchTo(load->scene_);
  load->progress_ = 1.0f;
  load->done_ = true;
}

void SceneManager::switchTo(const std::string& name) {
  // A copy: the builder may register scenes and so move the table.
  Builder builder = findScene(name)->builder;
  engine_.destroySceneObjects();
  engine_.setActiveScene(nextSceneId_++);
  activeName_ = name;
  {
    Engine::BuildScope scope(engine_);
    try {
      builder(engine_);
    } catch (const std::exception& e) {
      log::error(Err::SceneBuildFailed, "Scene '{}' failed to build: {}", name, e.what());
    }
  }
  log::info("Scene '{}' loaded", name);
  // By index, on copies: a listener may add listeners, which hear from the next switch on.
  for (size_t i = 0, n = listeners_.size(); i < n; ++i)
    if (listeners_[i].fn) {
      LoadedListener fn = listeners_[i].fn;
      fn(name);
    }
}

int SceneManager::addSceneLoadedListener(LoadedListener listener) {
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
  // Cleared, not erased, so that removal from inside a listener is safe.
  for (Listener& l : listeners_)
    if (l.id == id) l.fn = nullptr;
}

}  // namespace pl
