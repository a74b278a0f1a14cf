#include "content/view_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace passline::content {

namespace {

constexpr float kLeastZoom = 0.6f;  // however short the screen, the view widens at most this far
// Width / height of the tallest common phones (9:19.5): a narrower screen keeps their view's width.
constexpr float kNarrowest = 9.0f / 19.5f;

struct FreeArea {
  float top = 0, bottom = 1;  // fractions of the screen's height, from its top
};

// Between the bottom of the HUD's top bar and the top of the banner.
FreeArea freeArea(float w, float h, const pl::ScreenInsets& insets = {}) {
  const float scale = phoneScale(w, h);
  const SafeInsets s = safeInsets(w, h, insets);
  return {(s.top + kHudDepth) * scale / h, 1 - s.bottom * scale / h};
}

}  // namespace

ViewFrame frameView(float fieldOfView, float w, float h, const pl::ScreenInsets& insets) {
  ViewFrame out;
  out.fieldOfView = fieldOfView;
  if (w <= 0 || h <= 0) return out;
  if (w < kNarrowest * h) {
    // The vertical angle that shows as much of the pitch's width as those phones do: both
    // lanes, and room beside them to curve a pass round a defender.
    const float halfTan = std::tan(fieldOfView * 0.5f * pl::kDeg2Rad) * kNarrowest * h / w;
    out.fieldOfView = 2 * std::atan(halfTan) * pl::kRad2Deg;
    return out;
  }
  const FreeArea phone = freeArea(1080, 1920), here = freeArea(w, h, insets);
  if (here.top <= phone.top) return out;  // the bar covers no more than on a phone
  // A point the phone shows at a fraction c of its height shows here at c·zoom + down: the
  // phone's free area fills this one (zoom < 1 widens the view), and the picture moves down
  // by what its top would otherwise lose under the bar.
  const float zoom = std::clamp((here.bottom - here.top) / (phone.bottom - phone.top), kLeastZoom, 1.0f);
  const float down = here.top - phone.top * zoom;
  const float halfTan = std::tan(fieldOfView * 0.5f * pl::kDeg2Rad) / zoom;
  out.fieldOfView = 2 * std::atan(halfTan) * pl::kRad2Deg;
  // Widening alone keeps the middle in place: c·zoom + (1 - zoom) / 2. The shift does the rest.
  out.lensShift = pl::Vec2(0, -(down - (1 - zoom) * 0.5f));
  return out;
}

bool ViewFit::fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) {
  pl::Camera* cam = Target.get();
  if (!cam) return false;
  const ViewFrame f = frameView(FieldOfView, screen.x, screen.y, insets);
  cam->fieldOfView = f.fieldOfView;
  cam->lensShift = f.lensShift;
  return true;
}

}  // namespace passline::content
