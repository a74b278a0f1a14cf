/*
 * Converts points between the 3D world, the camera's screen pixels and a canvas's own units, the
 * scale factor being the link between the last two. moveIntoCanvas chains the steps: it projects
 * an object through the camera, then turns the canvas point back into a world position on the
 * canvas. Nothing is kept between calls.
 */
#include "platform/ui/world_canvas.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace pl {

// The canvas covers the whole screen from its top-left corner, one canvas unit being
// scaleFactor() screen pixels; camera screen points share that origin and direction.
CanvasPoint worldToCanvas(const Camera& camera, const Canvas& canvas, const Vec3& world) {
  const Vec3 screen = camera.worldToScreenPoint(world);
  // At scale factor 2 the screen point (300, 100) becomes the canvas point (150, 50); the depth is
  // not scaled.
  return CanvasPoint{Vec2(screen) / canvas.scaleFactor(), screen.z};
}

Vec3 canvasToWorld(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint, float depth) {
  return camera.screenToWorldPoint(Vec3(canvasPoint * canvas.scaleFactor(), depth));
}

Vec3 canvasSpacePosition(const Canvas& canvas, Vec2 canvasPoint, float z) {
  return canvas.transform().transformPoint(Vec3(canvasPoint, z));
}

Vec2 canvasPointOf(const Canvas& canvas, const Transform& underCanvas) {
  return Vec2(canvas.transform().inverseTransformPoint(underCanvas.position()));
}

CanvasPoint moveIntoCanvas(Transform& object, Transform& uiParent, const Camera& camera) {
  const Canvas* canvas = uiParent.gameObject().getComponentInParent<Canvas>();
  if (!canvas) {
    log::error(Err::NotUnderCanvas, "moveIntoCanvas('{}'): '{}' is under no canvas; the object is only re-parented",
               object.gameObject().name(), uiParent.gameObject().name());
    object.setParent(&uiParent);
    return {};
  }
  const CanvasPoint at = worldToCanvas(camera, *canvas, object.position());
  object.setParent(&uiParent);
  // z is left at 0 here, so the camera depth lives on only in the returned point.
  object.setPosition(canvasSpacePosition(*canvas, at.point));
  return at;
}

}  // namespace pl
