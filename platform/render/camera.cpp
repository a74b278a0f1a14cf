#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace pl {

Camera* Camera::main() {
  if (!Engine::hasCurrent()) return nullptr;
  Engine& e = Engine::current();
  if (auto* rs = e.system<RenderSystem>()) return rs->mainCamera();
  // Without a render system (a bare engine in a test), search the scene.
  Camera* first = nullptr;
  for (auto& o : e.objects()) {
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    Camera* c = o->getComponent<Camera>();
    if (!c || !c->enabled()) continue;
    if (o->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  const Engine& e = engine();
  if (e.screenWidth() <= 0 || e.screenHeight() <= 0) return 1.0f;
  return static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
}

Mat4 Camera::view() const {
  // The camera's frame without its scale: a scaled camera must not distort the picture.
  Mat4 world = glm::mat4_cast(transform().rotation());
  world[3] = Vec4(transform().position(), 1.0f);
  return glm::inverse(world);
}

Mat4 Camera::projection() const {
  float n = std::max(nearClip, 1e-4f);
  float f = std::max(farClip, n * 1.001f);
  float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  Mat4 p = glm::perspectiveLH_NO(fov * kDeg2Rad, aspect(), n, f);
  // Clip x and y gain w (the view depth) times the shift in device units: ndc moves by 2·shift.
  p[2][0] += 2.0f * lensShift.x;
  p[2][1] += 2.0f * lensShift.y;
  return p;
}

namespace {
// Half-extents of the view at unit depth, in view units.
Vec2 unitHalfView(const Camera& c) {
  float t = std::tan(std::clamp(c.fieldOfView, 1e-3f, 179.0f) * 0.5f * kDeg2Rad);
  return Vec2(t * c.aspect(), t);
}
// Device coordinates of a screen point, less the lens shift: those of the unshifted view.
Vec2 screenToNdc(const Camera& c, Vec2 px) {
  const Engine& e = c.engine();
  float w = static_cast<float>(std::max(1, e.screenWidth()));
  float h = static_cast<float>(std::max(1, e.screenHeight()));
  return Vec2(2.0f * px.x / w - 1.0f, 1.0f - 2.0f * px.y / h) - 2.0f * c.lensShift;
}
}  // namespace

Ray Camera::screenPointToRay(Vec2 screenPx) const {
  Vec2 ndc = screenToNdc(*this, screenPx);
  Vec2 half = unitHalfView(*this);
  Vec3 dirView(ndc.x * half.x, ndc.y * half.y, 1.0f);
  Quat rot = transform().rotation();
  Ray r;
  r.origin = transform().position() + rot * (dirView * std::max(nearClip, 0.0f));
  r.direction = glm::normalize(rot * dirView);
  return r;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  Vec3 v = glm::inverse(transform().rotation()) * (world - transform().position());
  float depth = v.z;
  float safe = std::abs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
  Vec2 half = unitHalfView(*this);
  Vec2 ndc = Vec2(v.x / (safe * half.x), v.y / (safe * half.y)) + 2.0f * lensShift;
  const Engine& e = engine();
  return Vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(e.screenWidth()),
              (1.0f - ndc.y) * 0.5f * static_cast<float>(e.screenHeight()), depth);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  Vec2 ndc = screenToNdc(*this, Vec2(screen));
  Vec2 half = unitHalfView(*this);
  Vec3 v(ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z);
  return transform().position() + transform().rotation() * v;
}

void Camera::onEnable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->add(*this);
}

void Camera::onDisable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace pl
