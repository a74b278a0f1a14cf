#pragma once
// Fits the game's canvas to the screen so that the interface keeps its phone size on every
// shape of window: one canvas unit is a third of a density-independent point, measured on the
// screen's short side (a phone is 360 points across, 1080 units). A portrait screen gets a
// canvas 1080 units wide and as tall as its shape makes it; a landscape one keeps a portrait
// play column in its middle, with the pitch's surroundings beside it.
//
// The safe area, the column less a strip at the top for a notch or a status bar and a strip
// at the bottom for the banner ad, is the rectangle every screen lays itself out in.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Canvas;
class UiElement;
}  // namespace pl

namespace passline::content {

inline constexpr float kUnitsAcross = 1080.0f;    // canvas units on the screen's short side
inline constexpr float kPointsAcross = 360.0f;    // density-independent points on that side
inline constexpr float kTopInset = 3 * 26.0f;     // clear of a notch or a status bar (26 points)
inline constexpr float kMinControl = 150.0f;      // a finger's target: 50 points
// The menu's row of buttons (KITS, PLAY, the gear): a fingertip's 44 CSS pixels even where a
// landscape phone's browser leaves under 300 of height (the canvas's 1080 units across it), in
// a row kept as low as the ball-carrier above it needs (kMenuRowMargin above the safe area's foot).
inline constexpr float kMenuControl = 168.0f;
inline constexpr float kMenuRowMargin = 6.0f;
inline constexpr float kColumnAspect = 0.75f;     // width / height of the landscape play column, at least
inline constexpr float kHudDepth = 154.0f;       // how deep the HUD reaches in its middle, below the safe area's top

// The canvas's scale factor (screen pixels per unit) and size for a screen of w×h pixels.
float phoneScale(float w, float h);
// The safe area's distance from each edge of the canvas, in canvas units, for a screen of
// w×h pixels whose device covers `device` pixels along its edges (a phone's notch and home
// bar): the column's margins, the top strip or the notch, whichever is deeper, and the banner
// above the home bar. The same in the one place every screen and the camera read it from.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};
SafeInsets safeInsets(float w, float h, const pl::ScreenInsets& device = {});

// Fits something to the screen: when it wakes, and again whenever the screen's size or its
// device's insets change (a window resized, a phone turned).
class FollowsScreenSize : public pl::Behaviour {
 public:
  void awake() override { fit(); }
  void update() override { fit(); }
  void fit();  // at once, unless it is fitted to the screen's present size already

 protected:
  // Fits to a screen of that many pixels with those insets; false when there is nothing to
  // fit yet.
  virtual bool fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) = 0;

 private:
  pl::Vec2 fitted_{0, 0};
  pl::ScreenInsets fittedInsets_;
};

class ScreenFit : public FollowsScreenSize {
 public:
  pl::Handle<pl::Canvas> Target;
  pl::Handle<pl::UiElement> SafeArea;  // stretched over the canvas, inset to the safe area
  void visitHandles(pl::HandleVisitor& v) override { v(Target, SafeArea); }

 protected:
  bool fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) override;
};

}  // namespace passline::content
