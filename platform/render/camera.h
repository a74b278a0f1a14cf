#pragma once
// A perspective camera, as data for the renderer and for rays through screen points.
//
// Conventions, exactly:
// - World and view space are the engine's: left-handed, x right, y up, z forward. The view
//   matrix maps world points into the camera's frame (camera at the origin looking along +z,
//   y up); the camera's scale is ignored.
// - The projection maps view space to clip space with w = view z, x and y in [-w, w] (x right,
//   y up) and z in [-w, w] from the near plane (-w) to the far plane (+w), i.e. OpenGL's clip
//   space. Since GL normalised device coordinates are themselves left-handed (z into the
//   screen), a GL renderer uses projection()·view() as is, with no axis flip.
// - Screen points are in pixels of the engine's screen size, origin at the top left, y down
//   (as pointer input). Normalised device y is therefore flipped: y_px = (1 - ndc.y) / 2 · H.
// - The lens shift moves the picture across the screen without turning the camera, as a
//   shifted lens does (an off-centre projection): by lensShift.x of the screen's width to the
//   right and lensShift.y of its height upwards. The view axis then meets the screen at
//   (0.5 + x, 0.5 - y) of its width and height, and every mapping below includes the shift.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/bounds.h"
#include "platform/render/color.h"

namespace pl {

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  Vec2 lensShift{0, 0};  // fractions of the screen, x right, y up; see above
  Color backgroundColor = rgba255(49, 77, 121);

  // The camera the game looks through: the first live camera tagged "MainCamera", else the
  // first live camera; null when there is none.
  static Camera* main();

  float aspect() const;  // width / height of the engine's screen
  Mat4 view() const;
  Mat4 projection() const;
  Mat4 viewProjection() const { return projection() * view(); }
  Frustum frustum() const { return Frustum::fromViewProjection(viewProjection()); }

  // A ray from the near plane through a screen point, direction of unit length.
  Ray screenPointToRay(Vec2 screenPx) const;
  // (x px, y px, depth): depth is the distance in front of the camera along its forward
  // axis, negative behind it (x and y are then meaningless).
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The inverse: the world point at a screen point and a depth in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace pl
