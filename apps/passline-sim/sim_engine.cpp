#include "apps/passline-sim/sim_engine.h"

#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"

namespace pl::sim {

std::unique_ptr<Engine> makeEngine(const automation::Options& options, const std::string& storePath) {
  auto engine = std::make_unique<Engine>(options.seed);
  engine->random().setSeed(options.seed);
  engine->setScreenSize(540, 960);
  Store& store = engine->addSystem<Store>();
  if (storePath.empty())
    store.openInMemory();
  else
    store.open(storePath);  // a bad file is logged and replaced; the run goes on
  engine->addSystem<SceneManager>(*engine);
  engine->addSystem<UiSystem>(*engine);
  engine->addSystem<RenderSystem>(*engine);
  return engine;
}

void registerEmptyScene(Engine& engine) {
  engine.system<SceneManager>()->registerScene(kEmptyScene, [](Engine&) {});
}

}  // namespace pl::sim
