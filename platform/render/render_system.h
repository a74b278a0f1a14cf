#pragma once
// Tracks the live cameras and renderers, keeps the lists the front end draws from, advances
// particle effects and sends visibility notifications.
#include <vector>

#include "platform/core/engine.h"

namespace pl {

class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleEffect;

class RenderSystem final : public EngineSystem {
 public:
  // Adopts the renderers and cameras already live in the engine.
  explicit RenderSystem(Engine& engine);

  void afterUpdate(float dt) override;  // particle effects advance by scaled time
  // Tests the world bounds of every live mesh renderer whose object has a behaviour against
  // the main camera's frustum; on a change, calls onBecameVisible or onBecameInvisible on
  // every behaviour of the renderer's object (also on behaviours that are themselves
  // disabled). Without a camera nothing is visible. A renderer that stops being live reads
  // invisible without a notification. The front end culls on its own: a renderer with no
  // behaviour to tell is not tested, and reads invisible.
  void visibility() override;

  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }

  // Called by the components as they become live or stop being live.
  void add(Camera& c);
  void remove(Camera& c);
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(LineRenderer& r);
  void remove(LineRenderer& r);
  void add(ParticleEffect& p);
  void remove(ParticleEffect& p);

 private:
  void compact();
  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleEffect*> particles_;
  bool iterating_ = false;  // removals during a walk leave a null, swept after it
  bool dirty_ = false;
};

}  // namespace pl
