#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/patterns.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"

namespace pl {

namespace {

const Material kDefaultMaterial = [] {
  Material m;
  m.name = "Default";
  m.color = rgba255(200, 200, 200);
  return m;
}();

const Color kBallPatches = rgba255(30, 30, 35);

bool isBall(const GameObject& g) { return g.name() == "Ball" || g.compareTag("Ball"); }

}  // namespace

bool SceneRenderer::init() {
  while (!ready_)
    if (!initNext()) return false;
  return true;
}

bool SceneRenderer::initNext() {
  if (ready_) return true;
  const int step = initStep_++;
  bool ok = true;
  if (step < MeshPass::kInitSteps) ok = meshes_.initStep(step);
  else if (step == MeshPass::kInitSteps) ok = shadows_.init();
  else if (step == MeshPass::kInitSteps + 1) ok = lines_.init();
  else ok = particles_.init();
  ready_ = ok && step == MeshPass::kInitSteps + 2;
  return ok;
}

bool SceneRenderer::warmUp(int part) {
  if (!ready_ || part < 0 || part >= kWarmUpParts) return false;
  const RenderView view;  // the shapes about the origin, in view: the programs run as they will
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  constexpr int kMeshParts = 2 * MeshPass::kVariants;
  if (part < kMeshParts)
    meshes_.warmUp(view, static_cast<MeshPass::Variant>(part % MeshPass::kVariants),
                   part < MeshPass::kVariants ? MeshLayer::Opaque : MeshLayer::Transparent);
  else if (part == kMeshParts) shadows_.warmUp(view);
  else if (part == kMeshParts + 1) lines_.warmUp(view);
  else particles_.warmUp(view);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

// Tells whether the lists hold anything, not whether it will be visible: a culled shape or a
// stopped effect still counts.
bool SceneRenderer::hasWork(Engine& engine) {
  const RenderSystem* rs = engine.system<RenderSystem>();
  return rs && (!rs->meshRenderers().empty() || !rs->lineRenderers().empty() || !rs->particleEffects().empty());
}

void SceneRenderer::collectMesh(const MeshRenderer& r, const RenderView& view) {
  if (r.primitive == PrimitiveKind::None) return;
  bool posed = false;
  const Mat4 model = poser_.worldMatrix(r, &posed);
  // Posed limbs may reach outside their unposed boxes, so only loose shapes are culled.
  if (!posed && !view.frustum.intersects(r.worldBounds())) return;
  const Material& m = r.material ? *r.material : kDefaultMaterial;
  MeshInstance inst;
  inst.model = model;
  inst.color = m.color;
  inst.secondary = m.secondaryColor;
  Pattern pattern = patternOf(m.pattern);
  // A ball must show its spin even when its material is plain.
  if (pattern == Pattern::None && r.primitive == PrimitiveKind::Sphere && isBall(r.gameObject())) {
    pattern = Pattern::Ball;
    // Runs only for a ball whose material names no pattern. A secondary colour that is white or
    // the same as the main one gives way to dark patches; another choice is kept.
    if (inst.secondary == colors::white || inst.secondary == inst.color) inst.secondary = kBallPatches;
  }
  inst.params = Vec4(static_cast<float>(pattern), m.patternScale, m.emissive ? 1.0f : 0.0f, 0.0f);
  float depth = 0;
  MeshLayer layer = MeshLayer::Opaque;
  if (m.transparent) {
    layer = MeshLayer::Transparent;
    // Distance along the view direction, measured to the shape's origin, which is the matrix's
    // translation column. A camera at z = −10 looking along +z sees a shape at z = 5 at depth 15.
    depth = glm::dot(Vec3(model[3]) - view.cameraPosition, view.cameraForward);
  }
  meshes_.add(r.primitive, inst, layer, depth);
  // Loose spheres get a blob of their own at the bottom of their bounds. Posed parts are left out
  // because draw adds one blob per character.
  if (!posed && r.castShadow && r.primitive == PrimitiveKind::Sphere) {
    const Bounds b = r.worldBounds();
    shadows_.add(b.center - Vec3(0, b.extents.y, 0), std::max(b.extents.x, b.extents.z));
  }
}

void SceneRenderer::clear(Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  RenderSystem* rs = engine.system<RenderSystem>();
  Camera* cam = rs ? rs->mainCamera() : nullptr;
  const Color bg = cam ? cam->backgroundColor : rgba255(49, 77, 121);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(bg.x, bg.y, bg.z, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  counts_ = {};
}

SceneRenderer::~SceneRenderer() {
  if (kept_.framebuffer) glDeleteFramebuffers(1, &kept_.framebuffer);
  if (kept_.colour) glDeleteRenderbuffers(1, &kept_.colour);
  if (kept_.depth) glDeleteRenderbuffers(1, &kept_.depth);
}

void SceneRenderer::draw(Engine& engine, int width, int height, const Rect& covered) {
  kept_.valid = false;
  drawLive(engine, width, height, covered);
}

namespace {
const Camera* mainCamera(Engine& engine) {
  const RenderSystem* rs = engine.system<RenderSystem>();
  return rs ? rs->mainCamera() : nullptr;
}
}  // namespace

bool SceneRenderer::keeps(Engine& engine, int width, int height, uint64_t over) const {
  const Camera* cam = mainCamera(engine);
  return kept_.valid && cam && kept_.width == width && kept_.height == height && kept_.over == over &&
         kept_.scene == engine.activeScene() && kept_.viewProjection == cam->viewProjection();
}

bool SceneRenderer::makeKept(int width, int height) {
  if (kept_.framebuffer && kept_.width == width && kept_.height == height) return true;
  if (!kept_.framebuffer) {
    glGenFramebuffers(1, &kept_.framebuffer);
    glGenRenderbuffers(1, &kept_.colour);
    glGenRenderbuffers(1, &kept_.depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, kept_.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  GLint drawn = 0, depthBits = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  // The depth test must settle ties as the framebuffer shown does, bit for bit.
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, drawn == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glBindRenderbuffer(GL_RENDERBUFFER, kept_.depth);
  glRenderbufferStorage(GL_RENDERBUFFER,
                        depthBits == 16 ? GL_DEPTH_COMPONENT16 : depthBits == 32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24,
                        width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kept_.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, kept_.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
  kept_.width = complete ? width : 0;
  kept_.height = complete ? height : 0;
  return complete;
}

bool SceneRenderer::startKeeping(Engine& engine, int width, int height, uint64_t over) {
  const Camera* cam = mainCamera(engine);
  if (!cam || !ready_ || !makeKept(width, height)) return false;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &kept_.target);
  glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
  drawLive(engine, width, height, Rect{});  // shown under cards that may move: all of it
  kept_.valid = true;
  kept_.scene = engine.activeScene();
  kept_.viewProjection = cam->viewProjection();
  kept_.over = over;
  return true;
}

void SceneRenderer::finishKeeping() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(kept_.target)); }

void SceneRenderer::showKept(int width, int height) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // A browser clears a canvas it has shown before the frame's first draw or clear, but a blit
  // does not count as either: the canvas would be cleared under the UI drawn after it, and the
  // picture lost. Clearing first settles that; the blit then covers every pixel.
  if (target == 0) glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
}

// A software rasteriser pays for every triangle in every tile it reaches, shaded or not (a
// depth test that fails still costs most of a pixel), so under a card over a large part of the
// screen the scene is drawn in up to four scissored strips round it: above, below, and either
// side. Each strip draws what a whole draw would there, in the same order, so its pixels are
// the same; the passes' vertex work is done once a strip, which is why small covers are not
// worth it.
void SceneRenderer::drawPasses(const RenderView& view, const Rect& covered) {
  const auto passes = [&] {
    meshes_.drawOpaque(view);
    shadows_.draw(view);
    lines_.draw(view);
    meshes_.drawTransparent(view);
    particles_.draw(view);
  };
  constexpr float kWorthStrips = 0.25f;  // of the screen's pixels
  const int w = view.width, h = view.height;
  // The whole pixels inside the cover, rows from the top.
  const int x0 = std::max(0, static_cast<int>(std::ceil(covered.min.x))),
            x1 = std::min(w, static_cast<int>(std::floor(covered.max().x))),
            y0 = std::max(0, static_cast<int>(std::ceil(covered.min.y))),
            y1 = std::min(h, static_cast<int>(std::floor(covered.max().y)));
  if (x1 <= x0 || y1 <= y0 || static_cast<float>((x1 - x0) * (y1 - y0)) < kWorthStrips * static_cast<float>(w * h)) {
    passes();
    return;
  }
  const int strips[4][4] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
  glEnable(GL_SCISSOR_TEST);
  for (const auto& s : strips) {
    if (s[2] <= 0 || s[3] <= 0) continue;
    glScissor(s[0], h - s[1] - s[3], s[2], s[3]);  // GL counts rows from the bottom
    passes();
  }
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawLive(Engine& engine, int width, int height, const Rect& covered) {
  clear(engine, width, height);
  RenderSystem* rs = engine.system<RenderSystem>();
  Camera* cam = rs ? rs->mainCamera() : nullptr;
  if (!cam || !ready_) return;

  RenderView view;
  view.viewProjection = cam->viewProjection();
  view.frustum = cam->frustum();
  view.cameraPosition = cam->transform().position();
  const Quat rot = cam->transform().rotation();
  view.cameraRight = rot * vec3::right;
  view.cameraUp = rot * vec3::up;
  view.cameraForward = rot * vec3::forward;
  view.width = width;
  view.height = height;

  meshes_.begin();
  shadows_.begin();
  lines_.begin();
  particles_.begin();
  poser_.begin(rs->meshRenderers());
  for (const MeshRenderer* r : rs->meshRenderers())
    if (r) collectMesh(*r, view);
  for (size_t i = 0; i < poser_.characterCount(); ++i) {
    if (!poser_.characterCastsShadow(i)) continue;
    const Bounds& b = poser_.characterBounds(i);
    Vec3 feet = poser_.characterRoot(i).position();
    feet.y = b.min().y;
    shadows_.add(feet, std::max(b.extents.x, b.extents.z) * 0.9f);
  }
  for (const LineRenderer* l : rs->lineRenderers())
    if (l) lines_.add(*l);
  for (const ParticleEffect* p : rs->particleEffects())
    if (p) particles_.add(*p);
  particles_.end();

  drawPasses(view, covered);

  counts_.meshes = meshes_.instanceCount();
  counts_.shadows = shadows_.blobCount();
  counts_.lineVertices = lines_.vertexCount();
  counts_.particles = particles_.particleCount();
}

}  // namespace pl
