#include "frontend/scene_renderer.h"

#include <algorithm>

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
  ready_ = meshes_.init() && shadows_.init() && lines_.init() && particles_.init();
  return ready_;
}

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
    if (inst.secondary == colors::white || inst.secondary == inst.color) inst.secondary = kBallPatches;
  }
  inst.params = Vec4(static_cast<float>(pattern), m.patternScale, m.emissive ? 1.0f : 0.0f, 0.0f);
  float depth = 0;
  MeshLayer layer = MeshLayer::Opaque;
  if (m.transparent) {
    layer = MeshLayer::Transparent;
    depth = glm::dot(Vec3(model[3]) - view.cameraPosition, view.cameraForward);
  }
  meshes_.add(r.primitive, inst, layer, depth);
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

void SceneRenderer::draw(Engine& engine, int width, int height) {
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

  meshes_.drawOpaque(view);
  shadows_.draw(view);
  lines_.draw(view);
  meshes_.drawTransparent(view);
  particles_.draw(view);

  counts_.meshes = meshes_.instanceCount();
  counts_.shadows = shadows_.blobCount();
  counts_.lineVertices = lines_.vertexCount();
  counts_.particles = particles_.particleCount();
}

}  // namespace pl
