#pragma once
// The back of the goal's net, in tiles that a ball hitting it pushes back: a pocket round the
// spot it hit stretches out and springs back, pinned at the posts and the crossbar. The tiles
// are children of this behaviour's object, which stands at the goal's origin.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/color.h"

namespace pl {
class MeshRenderer;
class Transform;
}  // namespace pl

namespace passline {

class GoalNet : public pl::Behaviour {
 public:
  std::vector<pl::Handle<pl::Transform>> Tiles;  // row by row from the bottom, each row from the left
  int Columns = 12;
  int Rows = 5;
  float HalfWidth = 0.6f;  // the back net: x within ±HalfWidth, y from 0 to Height, at z = Depth
  float Height = 0.5f;
  float Depth = 0.4f;
  float PocketDepth = 0.18f;    // how far back the net goes where the ball hits it
  float PocketRadius = 0.2f;    // how wide the pocket spreads round that spot
  float StretchSeconds = 0.16f; // the ball stretching the net, in game time
  float SettleSeconds = 1.4f;   // the net springing back and settling
  // A stretched net shows the shade behind it through its opened mesh: a tile darkens towards
  // this share of its colour as it reaches the pocket's full depth. Each tile has its own material.
  float PocketShade = 0.2f;
  void visitHandles(pl::HandleVisitor& v) override { v(Tiles, looks_); }

  void awake() override;
  void update() override;

  void Bulge(const pl::Vec3& worldPoint);  // a ball hits the back net at this world point
  bool Bulging() const { return age_ >= 0; }
  float Stretch() const;  // the pocket's depth now, as a share of PocketDepth (negative as it springs back)
  // How far behind its rest the net stands at a point of the back (x, y in the goal's space).
  float DepthAt(float x, float y) const;
  float InnerZ() const;  // the world z of the back net's face, where a ball meets it
  // Whether a ball of `radius` moving from `from` to `to` (world points) crosses the goal line
  // between the posts and under the bar, and where.
  bool EntersMouth(const pl::Vec3& from, const pl::Vec3& to, float radius, pl::Vec3& at) const;

 private:
  void place();
  std::vector<pl::Handle<pl::MeshRenderer>> looks_;  // the tiles' renderers, found on waking
  pl::Color rest_{1, 1, 1, 1};
  pl::Vec2 hit_{0, 0};
  float age_ = -1;  // seconds since the hit; negative while the net hangs still
};

}  // namespace passline
