#pragma once
// Between the 3D world and a canvas, through a camera: where a world point shows on the HUD
// (a marker that follows a player, a coin that flies from the pitch into the coin counter),
// and which world point shows at a canvas point.
//
// Canvas points are canvas units: x right, y down, from the canvas's top-left corner (see
// UiElement). A UI element anchored at the top-left corner (anchors and pivot (0, 0)) whose
// anchoredPosition is a canvas point stands exactly there:
//
//   pl::CanvasPoint at = pl::worldToCanvas(*camera, *canvas, player.transform().position());
//   marker.setAnchoredPosition(at.point);
//   marker.gameObject().setActive(at.inFront());
//
// An object under the canvas shows at a canvas point when its world position is
// canvasSpacePosition(canvas, point): moveIntoCanvas re-parents a 3D object under a UI
// object that way, so it stays where the player saw it instead of jumping to the corner.
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace pl {

class Camera;
class Canvas;

// A world point as a canvas shows it.
struct CanvasPoint {
  Vec2 point{0, 0};  // canvas units, origin top left, y down
  float depth = 0;   // distance in front of the camera along its forward axis
  bool inFront() const { return depth > 0; }  // behind the camera, `point` means nothing
};

// Where a world point shows on the canvas through the camera.
CanvasPoint worldToCanvas(const Camera& camera, const Canvas& canvas, const Vec3& world);
// The world point that shows at a canvas point, `depth` in front of the camera.
Vec3 canvasToWorld(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint, float depth);

// The world position at which an object under the canvas shows at a canvas point (`z` is its
// depth in the canvas's own space; the canvas draws by hierarchy order, not by z).
Vec3 canvasSpacePosition(const Canvas& canvas, Vec2 canvasPoint, float z = 0);
// The canvas point at which an object under the canvas shows (its position's x and y).
Vec2 canvasPointOf(const Canvas& canvas, const Transform& underCanvas);

// Puts a 3D object under `uiParent` (an object under a canvas) where the camera showed it:
// re-parented keeping its world rotation and scale, then placed at its canvas point. Returns
// that point; when uiParent is under no canvas, logs an error and only re-parents.
CanvasPoint moveIntoCanvas(Transform& object, Transform& uiParent, const Camera& camera);

}  // namespace pl
