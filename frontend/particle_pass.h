#pragma once
// Particle effects as camera-facing billboards, in one instanced draw. Keeps the recent
// positions of trail effects between frames.
#include <array>
#include <cstdint>
#include <vector>

#include "frontend/gl.h"
#include "frontend/gpu_mesh.h"
#include "frontend/particle_emitter.h"
#include "frontend/render_view.h"
#include "frontend/shader.h"
#include "frontend/stream_buffer.h"

namespace pl {

class ParticleEffect;

class ParticlePass {
 public:
  static constexpr int kTrails = 32;  // trails followed at once; more draw without a tail

  bool init();
  void begin();
  void add(const ParticleEffect& effect);
  void end();  // forgets the trails of effects that were not drawn this frame
  void draw(const RenderView& view);
  // One particle drawn (see SceneRenderer::warmUp); the trails are left as they were.
  void warmUp(const RenderView& view);
  size_t particleCount() const { return particles_.size(); }

 private:
  struct Trail {
    uint32_t index = 0, generation = 0;  // the effect's handle; 0 is a free slot
    bool seen = false;
    TrailHistory history;
  };
  TrailHistory* trailFor(const ParticleEffect& effect);

  ShaderProgram program_;
  GLint viewProjection_ = -1, right_ = -1, up_ = -1;
  GpuMesh quad_;
  StreamBuffer instances_;
  std::vector<Particle> particles_;
  std::array<Trail, kTrails> trails_{};

 public:
  ParticlePass() = default;
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;
};

}  // namespace pl
