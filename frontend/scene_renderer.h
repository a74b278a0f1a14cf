#pragma once
#include <cstdint>

// Draws the 3D scene through the main camera: lit shapes (characters posed after their
// clips), ground shadows, line ribbons, transparent shapes and particle billboards.
#include "frontend/character_poser.h"
#include "frontend/line_pass.h"
#include "frontend/mesh_pass.h"
#include "frontend/particle_pass.h"
#include "frontend/shadow_pass.h"
#include "platform/ui/rect.h"

namespace pl {

class Engine;
class MeshRenderer;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();  // builds shaders and meshes; false (logged) when the GL driver refuses them
  // The same a part at a time (a program, or a pass's set-up), for frames behind the loading
  // screen: true while it goes well, ready() after the last part; init() builds what is left.
  bool initNext();
  bool ready() const { return ready_; }  // init() succeeded
  // The GL driver makes a program's machine code for the state it is drawn with on its first
  // draw (llvmpipe: a few ms each), which would all land on the first frame that shows a scene.
  // Part `part` of the warm-up draws one shape of a kind into one pixel of the bound
  // framebuffer, to be cleared by the frame drawn after it: every program of the passes,
  // opaque and see-through, a part a frame behind the loading screen. False past the last part
  // (and before init()), drawing nothing.
  static constexpr int kWarmUpParts = 2 * MeshPass::kVariants + 3;
  bool warmUp(int part);
  // Whether the engine has anything for the scene's passes to draw (shapes, ribbons, particles).
  static bool hasWork(Engine& engine);
  // Draws into the bound framebuffer of `width`×`height` pixels; without a render system or
  // a camera, or before init(), only clears it. `covered` (in pixels from the top left) is
  // painted over opaquely after the scene, by the UI's card: when it is a large part of the
  // screen, the scene is drawn only round it (see drawPasses).
  void draw(Engine& engine, int width, int height, const Rect& covered = {});
  // Only the clearing: for a frame whose UI hides the whole scene.
  void clear(Engine& engine, int width, int height);
  // For a scene under a dark backdrop, where its motion cannot be made out: a picture of it,
  // with what is drawn over it (`over` a signature of that), is kept in a framebuffer of its
  // own and shown again (copied into the bound framebuffer) while the screen's size, the
  // scene, its camera and `over` stay as they are; a live draw() lets it go.
  bool keeps(Engine& engine, int width, int height, uint64_t over) const;
  // Draws the scene into the kept picture and leaves it bound for the rest to be drawn over,
  // then finishKeeping() binds the framebuffer drawn into before; false when there is nowhere
  // to keep it (no camera, no shaders, no framebuffer): then nothing was drawn.
  bool startKeeping(Engine& engine, int width, int height, uint64_t over);
  void finishKeeping();
  void showKept(int width, int height);  // into the bound framebuffer

  // What the last frame drew, for the benchmark's report and tests.
  struct Counts {
    size_t meshes = 0, shadows = 0, lineVertices = 0, particles = 0;
  };
  Counts counts() const { return counts_; }
  // The benchmarks' floor: the same draws with a shader that only writes the shape's colour.
  bool setFlatShading(bool on) {
    kept_.valid = false;
    return meshes_.setFlat(on);
  }

 private:
  void collectMesh(const MeshRenderer& r, const RenderView& view);
  void drawLive(Engine& engine, int width, int height, const Rect& covered);
  void drawPasses(const RenderView& view, const Rect& covered);
  // The kept picture, its size and what it showed.
  struct Kept {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    int scene = -1;
    Mat4 viewProjection{0.0f};
    uint64_t over = 0;
    GLint target = 0;  // the framebuffer drawn into around startKeeping()
    bool valid = false;
  };
  bool makeKept(int width, int height);
  Kept kept_;

  CharacterPoser poser_;
  MeshPass meshes_;
  ShadowPass shadows_;
  LinePass lines_;
  ParticlePass particles_;
  Counts counts_;
  bool ready_ = false;
  int initStep_ = 0;  // the next part initNext() builds
};

}  // namespace pl
