#pragma once
// The shot meter's canvas on the screen's shape. On a portrait screen the bar stands over the
// stop button, as the canvas lays them out. A landscape screen is short: that stack, kept clear
// of the kicker and the ball, came out at a quarter of a phone's size; there the bar and the
// button stand side by side in one row at the foot of the screen, at nearly a phone's size.
#include "content/screen_fit.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Canvas;
class UiElement;
}  // namespace pl

namespace passline::content {

class ShotMeterFit : public FollowsScreenSize {
 public:
  pl::Handle<pl::Canvas> Target;
  pl::Handle<pl::UiElement> Bar;   // the bar's frame, with its zones and needle
  pl::Handle<pl::UiElement> Hint;  // "Tap in the GREEN", above the bar
  pl::Handle<pl::UiElement> Stop;  // the stop button
  float LandscapeHeight = 1300;    // the canvas's height in units on a landscape screen
  void visitHandles(pl::HandleVisitor& v) override { v(Target, Bar, Hint, Stop); }

 protected:
  bool fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) override;

 private:
  pl::Vec2 portrait_[3];  // the places the canvas was built with: bar, hint, stop
  bool kept_ = false;
};

}  // namespace passline::content
