#pragma once
// Lit primitive shapes, drawn instanced: for the opaque ones one draw per pattern family and
// shape kind (nearest first, those with holes last), then the transparent ones back to front.
#include <array>
#include <vector>

#include "frontend/gl.h"
#include "frontend/gpu_mesh.h"
#include "frontend/render_view.h"
#include "frontend/shader.h"
#include "frontend/stream_buffer.h"
#include "platform/render/mesh_renderer.h"

namespace pl {

// One shape to draw, as the shader reads it per instance.
struct MeshInstance {
  Mat4 model{1.0f};
  Vec4 color{1, 1, 1, 1};
  Vec4 secondary{1, 1, 1, 1};
  Vec4 params{0, 1, 0, 0};  // pattern, pattern scale, emissive (0 or 1), two-sided (set by the pass)
  Vec4 span{-0.5f, 0.5f, 0, 0};  // a plane drawn in part (z > 0): its local z from x to y
};

// How a shape is drawn: solid (holes cut by its pattern, a net's, still show what lies behind),
// or blended over what lies behind it, back to front.
enum class MeshLayer { Opaque, Transparent };

class MeshPass {
 public:
  static constexpr int kKinds = 7;  // PrimitiveKind values
  // The shader programs, one per family of patterns, in the order opaque shapes are drawn.
  enum Variant { kPlain, kBands, kSurface, kCrowd, kNet, kVariants };

  bool init();  // every step of initStep
  // A step of the set-up: each program (a compile and link, a few ms on a software driver),
  // then the textures and meshes. False (logged) when the driver refuses the program.
  static constexpr int kInitSteps = kVariants + 1;
  bool initStep(int step);
  void begin();
  void add(PrimitiveKind kind, const MeshInstance& instance, MeshLayer layer, float depth);
  // Each may be called more than once a frame (the scene drawn in strips): the shapes are
  // sorted on the first call after begin(), and drawn in that order every time.
  void drawOpaque(const RenderView& view);
  void drawTransparent(const RenderView& view);
  // One shape of the variant's family in the layer drawn (see SceneRenderer::warmUp); the pass
  // is left empty, as begin() leaves it.
  void warmUp(const RenderView& view, Variant variant, MeshLayer layer);
  size_t instanceCount() const;
  // Draws every shape in its flat colour from now on (the benchmarks' floor); false when the
  // driver refuses that shader.
  bool setFlat(bool on);

 private:
  struct Transparent {
    float depth;
    PrimitiveKind kind;
    int variant;
    uint32_t index;
  };
  bool addBands(const MeshInstance& plane);
  void upload(const std::vector<MeshInstance>& instances);
  void drawRange(PrimitiveKind kind, size_t first, size_t count);
  void setup(const RenderView& view, int variant);

  ShaderProgram programs_[kVariants];
  ShaderProgram flat_;         // built on the first setFlat(true)
  bool flatOn_ = false;
  GLint viewProjection_[kVariants] = {}, sun_[kVariants] = {}, camera_[kVariants] = {};
  GLuint checker_ = 0;  // 2×2 texels, (column + row) mod 2: the bands' and checkers' lookup
  std::array<GpuMesh, kKinds> meshes_;
  std::array<std::array<std::vector<MeshInstance>, kKinds>, kVariants> opaque_;
  std::vector<MeshInstance> transparent_;
  std::vector<Transparent> order_;
  std::vector<MeshInstance> staging_;
  bool opaqueSorted_ = false, transparentSorted_ = false;
  StreamBuffer instances_;

 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;
};

}  // namespace pl
