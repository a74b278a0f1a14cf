/*
 * Holds the points of a polyline and guards indexed access to them: a bad count or index is logged
 * and changes nothing. Room for the points is set aside at construction. Enabling and disabling
 * the component lists and unlists it with the render system, if the engine has one.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace pl {

namespace {
// Room for a long drawn path, so that drawing never allocates in the frame loop.
constexpr size_t kReservedPoints = 512;
}  // namespace

LineRenderer::LineRenderer() { positions_.reserve(kReservedPoints); }

// The points are copied in the body, after the reserve, because a copied vector need not inherit
// spare capacity. The material is shared with the source, not duplicated.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Component(other), width(other.width), material(other.material) {
  positions_.reserve(std::max(kReservedPoints, other.positions_.size()));
  positions_ = other.positions_;
}

void LineRenderer::setPositionCount(int count) {
  if (count < 0) {
    log::error(Err::LineBadCount, "LineRenderer on '{}': position count {} is negative; keeping {}", gameObject().name(),
               count, positionCount());
    return;
  }
  // Shrinking keeps the capacity, so a path can be cut to 0 points and drawn again without
  // allocating.
  positions_.resize(static_cast<size_t>(count), Vec3(0, 0, 0));
}

void LineRenderer::setPosition(int index, const Vec3& p) {
  if (index < 0 || index >= positionCount()) {
    log::error(Err::LineBadIndex, "LineRenderer on '{}': position index {} is outside 0..{}", gameObject().name(), index,
               positionCount() - 1);
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
  if (index < 0 || index >= positionCount()) {
    log::error(Err::LineBadIndex, "LineRenderer on '{}': position index {} is outside 0..{}", gameObject().name(), index,
               positionCount() - 1);
    return Vec3(0, 0, 0);
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::setPositions(const std::vector<Vec3>& points) {
  // Storage is reused while the points fit its capacity; a longer path reallocates.
  positions_.assign(points.begin(), points.end());
}

void LineRenderer::onEnable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->add(*this);
}

void LineRenderer::onDisable() {
  if (auto* rs = engine().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace pl
