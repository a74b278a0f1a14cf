#pragma once
// The shot's distance and record read-outs on the screen's shape. On a portrait screen they
// stand under GOAL!, over the far end of the pitch. A landscape screen is short: there the
// ball, flying on over the distance markers, is in the middle of the view, where those plates
// would cover it, so they stand at the foot of the screen, over the empty grass before the goal.
#include "content/screen_fit.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class UiElement;
}

namespace passline::content {

class ReadOutFit : public FollowsScreenSize {
 public:
  pl::Handle<pl::UiElement> Distance;  // the plates of GamePlayDistanceDataText...
  pl::Handle<pl::UiElement> Record;    // ...and GamePlayNewRecordText
  void visitHandles(pl::HandleVisitor& v) override { v(Distance, Record); }

 protected:
  bool fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) override;

 private:
  struct Place {
    pl::Vec2 anchorMin, anchorMax, pivot, at;
  };
  Place portrait_[2];  // the places the panel was built with
  bool kept_ = false;
};

}  // namespace passline::content
