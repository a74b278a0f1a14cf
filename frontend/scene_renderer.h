#pragma once
// Draws the 3D scene through the main camera: lit shapes (characters posed after their
// clips), ground shadows, line ribbons, transparent shapes and particle billboards.
#include "frontend/character_poser.h"
#include "frontend/line_pass.h"
#include "frontend/mesh_pass.h"
#include "frontend/particle_pass.h"
#include "frontend/shadow_pass.h"

namespace pl {

class Engine;
class MeshRenderer;

class SceneRenderer {
 public:
  bool init();  // builds shaders and meshes; false (logged) when the GL driver refuses them
  bool ready() const { return ready_; }  // init() succeeded
  // Whether the engine has anything for the scene's passes to draw (shapes, ribbons, particles).
  static bool hasWork(Engine& engine);
  // Draws into the bound framebuffer of `width`×`height` pixels; without a render system or
  // a camera, or before init(), only clears it.
  void draw(Engine& engine, int width, int height);
  // Only the clearing: for a frame whose UI hides the whole scene.
  void clear(Engine& engine, int width, int height);

  // What the last frame drew, for the benchmark's report and tests.
  struct Counts {
    size_t meshes = 0, shadows = 0, lineVertices = 0, particles = 0;
  };
  Counts counts() const { return counts_; }
  // The benchmarks' floor: the same draws with a shader that only writes the shape's colour.
  bool setFlatShading(bool on) { return meshes_.setFlat(on); }

 private:
  void collectMesh(const MeshRenderer& r, const RenderView& view);

  CharacterPoser poser_;
  MeshPass meshes_;
  ShadowPass shadows_;
  LinePass lines_;
  ParticlePass particles_;
  Counts counts_;
  bool ready_ = false;
};

}  // namespace pl
