/*
 * Small factories for the scene builders: materials, bare points and visible primitives, where a
 * shape is a point given a scale and a renderer.
 */
#include "content/shapes.h"

#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace passline::content {

MaterialPtr material(const char* name, pl::Color c, const char* pattern, pl::Color second, float patternScale) {
  auto m = pl::Material::make(name, c);
  m->pattern = pattern;
  m->secondaryColor = second;
  m->patternScale = patternScale;
  return m;
}

pl::GameObject& shape(pl::Engine& e, const std::string& name, pl::Transform* parent, pl::PrimitiveKind kind,
                      MaterialPtr m, pl::Vec3 pos, pl::Vec3 scale, pl::Vec3 euler, const char* part) {
  pl::GameObject& g = point(e, name, parent, pos, euler);
  g.transform().setLocalScale(scale);
  // Moves only this call's copy of the pointer, so a caller can hand the same material to many
  // shapes.
  g.addComponent<pl::MeshRenderer>(kind, std::move(m)).part = part;
  return g;
}

pl::GameObject& point(pl::Engine& e, const std::string& name, pl::Transform* parent, pl::Vec3 pos, pl::Vec3 euler) {
  pl::GameObject& g = e.createObject(name, parent);
  // Position and angles are relative to the parent, so a point moves with it.
  g.transform().setLocalPosition(pos);
  g.transform().setLocalEulerAngles(euler);
  return g;
}

}  // namespace passline::content
