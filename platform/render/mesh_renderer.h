#pragma once
// Draws a primitive shape with a material at its object's transform; data for the renderer.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace pl {

// Primitive shapes in their local space, centred on the origin:
//   Box 1×1×1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2 along y;
//   Plane 1×1 in x and z, facing +y; Cone diameter 1, height 1 along y, apex up.
//   None draws nothing: it gives an object a visibility volume without a picture.
enum class PrimitiveKind { None, Box, Sphere, Capsule, Cylinder, Plane, Cone };

Bounds primitiveBounds(PrimitiveKind kind);  // the local box of a primitive

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveKind kind, std::shared_ptr<Material> material = nullptr)
      : primitive(kind), material(std::move(material)) {}

  PrimitiveKind primitive = PrimitiveKind::Box;
  std::shared_ptr<Material> material;  // shared: changing it changes every renderer using it
  bool castShadow = true;
  std::string part;  // what the shape stands for ("head", "leftLeg", …), for the renderer's use

  const std::shared_ptr<Material>& sharedMaterial() const { return material; }
  void setSharedMaterial(std::shared_ptr<Material> m) { material = std::move(m); }

  // The box used for visibility, in local space: the primitive's own unless overridden.
  Bounds localBounds() const;
  void setLocalBounds(const Bounds& b);
  void resetLocalBounds() { customBounds_ = false; }
  Bounds worldBounds() const;

  // Whether the main camera saw it at the last visibility pass (which tests only renderers
  // whose object has a behaviour to tell).
  bool isVisible() const { return visible_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  Bounds bounds_{};
  bool customBounds_ = false;
  bool visible_ = false;
};

}  // namespace pl
