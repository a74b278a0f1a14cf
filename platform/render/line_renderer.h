#pragma once
// A polyline through world points, drawn as a flat ribbon; data for the renderer.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace pl {

class LineRenderer final : public Component {
 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  float width = 0.05f;  // world units
  std::shared_ptr<Material> material;

  const std::shared_ptr<Material>& sharedMaterial() const { return material; }
  void setSharedMaterial(std::shared_ptr<Material> m) { material = std::move(m); }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops points from the far end. Negative counts are
  // refused with an error.
  void setPositionCount(int count);
  void setPosition(int index, const Vec3& p);  // an index out of range is logged and ignored
  Vec3 position(int index) const;              // the origin for an index out of range
  void setPositions(const std::vector<Vec3>& points);  // count and points at once
  const std::vector<Vec3>& positions() const { return positions_; }

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace pl
