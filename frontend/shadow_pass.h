#pragma once
// Soft round shadows on the ground under characters and balls, darkest when the caster
// touches the ground and fading as it rises.
#include <vector>

#include "frontend/gl.h"
#include "frontend/gpu_mesh.h"
#include "frontend/render_view.h"
#include "frontend/shader.h"
#include "frontend/stream_buffer.h"

namespace pl {

class ShadowPass {
 public:
  static constexpr float kGroundHeight = 0.0f;  // the pitch's surface

  bool init();
  void begin() { blobs_.clear(); }
  // A caster whose lowest point is at `bottom` (world), `radius` wide on the ground.
  void add(const Vec3& bottom, float radius);
  void draw(const RenderView& view);
  void warmUp(const RenderView& view);  // one blob drawn (see SceneRenderer::warmUp), the pass left empty
  size_t blobCount() const { return blobs_.size(); }

 private:
  struct Blob {
    Vec4 centreRadius;
    float alpha;
  };
  ShaderProgram program_;
  GLint viewProjection_ = -1;
  GpuMesh quad_;
  StreamBuffer instances_;
  std::vector<Blob> blobs_;

 public:
  ShadowPass() = default;
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;
};

}  // namespace pl
