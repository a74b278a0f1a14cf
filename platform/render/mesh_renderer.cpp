/*
 * Supplies the box by which a mesh renderer is judged visible: a custom local box if one is set,
 * otherwise the primitive's, carried into world space by the object's transform. The render system
 * tests it while the component is enabled.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace pl {

Bounds primitiveBounds(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Cylinder:
      return Bounds{{0, 0, 0}, {0.5f, 1.0f, 0.5f}};
    case PrimitiveKind::Plane:
      return Bounds{{0, 0, 0}, {0.5f, 0.0f, 0.5f}};
    case PrimitiveKind::None:
    case PrimitiveKind::Box:
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Cone:
      break;
  }
  return Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
}

Bounds MeshRenderer::localBounds() const { return customBounds_ ? bounds_ : primitiveBounds(primitive); }

void MeshRenderer::setLocalBounds(const Bounds& b) {
  // Half-sizes must not be negative for the box tests to work, so -2 is stored as 2.
  bounds_ = Bounds{b.center, glm::abs(b.extents)};
  customBounds_ = true;
}

Bounds MeshRenderer::worldBounds() const { return localBounds().transformed(transform().localToWorld()); }

void MeshRenderer::onEnable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->add(*this);
}

void MeshRenderer::onDisable() {
  // Once off the list the renderer is no longer tested, so a stale true would remain.
  visible_ = false;
  if (auto* rs = engine().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace pl
