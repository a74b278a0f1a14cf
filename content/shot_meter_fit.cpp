#include "content/shot_meter_fit.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {

// The landscape row, in canvas units from the foot of the screen (y up is negative, as the
// canvas lays out from the top): the bar at the left of the middle, the button at its right,
// the hint over the bar; the row clear of the banner under it.
constexpr pl::Vec2 kBarInRow{-330, -150};
constexpr pl::Vec2 kStopInRow{462, -120};
constexpr pl::Vec2 kHintInRow{-330, -294};

}  // namespace

bool ShotMeterFit::fitTo(pl::Vec2 screen, const pl::ScreenInsets&) {
  if (!Target || !Bar || !Hint || !Stop || screen.y <= 0) return false;
  pl::UiElement* parts[3] = {Bar.get(), Hint.get(), Stop.get()};
  if (!kept_) {  // the places the canvas was built with, before any screen moved them
    for (int i = 0; i < 3; ++i) portrait_[i] = parts[i]->anchoredPosition();
    kept_ = true;
  }
  const bool landscape = screen.x > screen.y;
  pl::Canvas& canvas = *Target;
  if (landscape) {
    canvas.scaleMode = pl::Canvas::ScaleMode::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = 1;
    canvas.referenceResolution = pl::Vec2(1080, LandscapeHeight);
  } else {
    canvas.scaleMode = pl::Canvas::ScaleMode::Expand;
    canvas.referenceResolution = pl::Vec2(1080, 1920);
  }
  const pl::Vec2 row[3] = {kBarInRow, kHintInRow, kStopInRow};
  for (int i = 0; i < 3; ++i)
    parts[i]->setAnchoredPosition(landscape ? row[i] : portrait_[i]);
  return true;
}

}  // namespace passline::content
