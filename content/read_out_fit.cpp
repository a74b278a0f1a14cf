#include "content/read_out_fit.h"

#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {

// Side by side at the foot of the landscape column, clear of the banner under it (canvas
// units, y up negative from the foot).
constexpr pl::Vec2 kDistanceInRow{-290, -190};
constexpr pl::Vec2 kRecordInRow{290, -190};

}  // namespace

bool ReadOutFit::fitTo(pl::Vec2 screen, const pl::ScreenInsets&) {
  if (!Distance || !Record || screen.y <= 0) return false;
  pl::UiElement* plates[2] = {Distance.get(), Record.get()};
  if (!kept_) {
    for (int i = 0; i < 2; ++i)
      portrait_[i] = {plates[i]->anchorMin(), plates[i]->anchorMax(), plates[i]->pivot(), plates[i]->anchoredPosition()};
    kept_ = true;
  }
  const bool landscape = screen.x > screen.y;
  const pl::Vec2 row[2] = {kDistanceInRow, kRecordInRow};
  for (int i = 0; i < 2; ++i) {
    pl::UiElement& plate = *plates[i];
    if (landscape) {
      plate.setAnchors(pl::Vec2(0.5f, 1), pl::Vec2(0.5f, 1));
      plate.setPivot(pl::Vec2(0.5f, 0.5f));
      plate.setAnchoredPosition(row[i]);
    } else {
      plate.setAnchors(portrait_[i].anchorMin, portrait_[i].anchorMax);
      plate.setPivot(portrait_[i].pivot);
      plate.setAnchoredPosition(portrait_[i].at);
    }
  }
  return true;
}

}  // namespace passline::content
