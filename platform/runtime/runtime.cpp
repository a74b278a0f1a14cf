/*
 * Builds an engine from its options: the seed and screen size first, then the systems one by one,
 * and hands ownership to the caller.
 */
#include "platform/runtime/runtime.h"

#include "platform/anim/animation_system.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/sdk_services.h"
#include "platform/store/store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace pl {

std::unique_ptr<Engine> createEngine(const EngineOptions& options) {
  auto engine = std::make_unique<Engine>(options.seed);
  // Systems may keep this reference: returning the pointer moves only the pointer, and the engine
  // stays at its address.
  Engine& e = *engine;
  e.setScreenSize(options.screenWidth, options.screenHeight);

  Store& store = e.addSystem<Store>();
  // With an empty path the store is added but not opened.
  if (!options.storePath.empty()) store.open(options.storePath);
  AppServices& app = e.addSystem<AppServices>(options.settings);
  // Takes the address of app, so AppServices has to be added first.
  sdk::installSdkServices(e, options.settings, &app);
  e.addSystem<PhysicsWorld>();
  e.addSystem<UiSystem>(e);
  e.addSystem<TweenManager>();
  e.addSystem<AnimationSystem>();
  e.addSystem<AudioSystem>(e);
  e.addSystem<RenderSystem>(e);
  e.addSystem<SceneManager>(e);
  return engine;
}

}  // namespace pl
