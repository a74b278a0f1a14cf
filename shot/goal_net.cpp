#include "shot/goal_net.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace passline {

namespace {

constexpr float kPinReach = 0.14f;  // the net is held still at the frame and frees itself over this much
constexpr float kSpringRate = 2.6f;   // the spring back dies away at this rate per second
constexpr float kSpringWave = 6.5f;   // and swings at this many radians per second

float ease01(float edge, float x) {
  const float t = std::clamp(x / edge, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void GoalNet::awake() {
  looks_.clear();
  for (auto& tile : Tiles) {
    pl::MeshRenderer* r = tile ? tile->gameObject().getComponent<pl::MeshRenderer>() : nullptr;
    looks_.push_back(r);
    if (r && r->material) rest_ = r->material->color;
  }
  place();
}

float GoalNet::InnerZ() const { return transform().transformPoint(pl::Vec3(0, 0, Depth)).z; }

bool GoalNet::EntersMouth(const pl::Vec3& from, const pl::Vec3& to, float radius, pl::Vec3& at) const {
  const pl::Vec3 a = transform().inverseTransformPoint(from), b = transform().inverseTransformPoint(to);
  if (a.z >= 0 || b.z < 0) return false;
  const pl::Vec3 p = a + (b - a) * (-a.z / (b.z - a.z));
  if (std::abs(p.x) > HalfWidth - radius || p.y > Height - radius) return false;
  at = transform().transformPoint(p);
  return true;
}

void GoalNet::Bulge(const pl::Vec3& worldPoint) {
  const pl::Vec3 local = transform().inverseTransformPoint(worldPoint);
  hit_ = pl::Vec2(std::clamp(local.x, -HalfWidth, HalfWidth), std::clamp(local.y, 0.0f, Height));
  age_ = 0;
  place();
}

float GoalNet::Stretch() const {
  if (age_ < 0) return 0;
  if (age_ < StretchSeconds) return std::sin(age_ / StretchSeconds * 1.5707964f);
  const float t = age_ - StretchSeconds;
  return std::exp(-kSpringRate * t) * std::cos(kSpringWave * t);
}

float GoalNet::DepthAt(float x, float y) const {
  const float amount = Stretch();
  if (amount == 0) return 0;
  const float dx = x - hit_.x, dy = y - hit_.y;
  const float pocket = std::exp(-(dx * dx + dy * dy) / (PocketRadius * PocketRadius));
  // Held at the posts and the bar; the bottom, pegged loosely, gives way.
  const float pinned = ease01(kPinReach, HalfWidth - std::abs(x)) * ease01(kPinReach, Height - y);
  return PocketDepth * amount * pocket * pinned;
}

void GoalNet::update() {
  if (age_ < 0) return;
  age_ += engine().time().deltaTime();
  if (age_ > StretchSeconds + SettleSeconds) age_ = -1;
  place();
}

// Each tile stands at the pocket's depth under its centre, turned to the pocket's slope there, so
// that the tiles read as one stretched sheet.
void GoalNet::place() {
  const float w = 2 * HalfWidth / static_cast<float>(Columns), h = Height / static_cast<float>(Rows);
  const float e = 0.25f * std::min(w, h);
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      const size_t i = static_cast<size_t>(r * Columns + c);
      if (i >= Tiles.size() || !Tiles[i]) continue;
      const float x = -HalfWidth + (static_cast<float>(c) + 0.5f) * w, y = (static_cast<float>(r) + 0.5f) * h;
      const float d = DepthAt(x, y);
      const pl::Vec3 across = glm::normalize(pl::Vec3(2 * e, 0, DepthAt(x + e, y) - DepthAt(x - e, y)));
      const pl::Vec3 up = glm::normalize(pl::Vec3(0, 2 * e, DepthAt(x, y + e) - DepthAt(x, y - e)));
      // A plane's x runs across it, its y is its face, its z along it: here up the net.
      const pl::Vec3 face = glm::normalize(glm::cross(up, across));
      const pl::Vec3 side = glm::cross(face, up);
      pl::Transform& t = *Tiles[i];
      t.setLocalPosition(pl::Vec3(x, y, Depth + d));
      t.setLocalRotation(glm::quat_cast(pl::Mat3(side, face, up)));
      if (i < looks_.size() && looks_[i] && looks_[i]->material) {
        const float shade = 1 - (1 - PocketShade) * std::clamp(d / PocketDepth, 0.0f, 1.0f);
        looks_[i]->material->color = pl::Color(rest_.x * shade, rest_.y * shade, rest_.z * shade, rest_.w);
      }
    }
  }
}

}  // namespace passline
