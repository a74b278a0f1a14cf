#pragma once
// The small kit every template is drawn with: named materials and primitive shapes.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/mesh_renderer.h"

namespace pl {
class Engine;
class GameObject;
class Transform;
struct Material;
}  // namespace pl

namespace passline::content {

using MaterialPtr = std::shared_ptr<pl::Material>;

MaterialPtr material(const char* name, pl::Color c, const char* pattern = "", pl::Color second = pl::colors::white,
                     float patternScale = 1.0f);

// A shape under `parent` (the scene root when null) at a local pose.
pl::GameObject& shape(pl::Engine& e, const std::string& name, pl::Transform* parent, pl::PrimitiveKind kind,
                      MaterialPtr m, pl::Vec3 pos, pl::Vec3 scale, pl::Vec3 euler = pl::Vec3(0), const char* part = "");

// An empty object under `parent` at a local position: a marker, a spot, a group.
pl::GameObject& point(pl::Engine& e, const std::string& name, pl::Transform* parent, pl::Vec3 pos = pl::Vec3(0),
                      pl::Vec3 euler = pl::Vec3(0));

}  // namespace passline::content
