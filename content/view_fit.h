#pragma once
// Frames the pitch camera in the part of the screen that the HUD's top bar and the banner ad
// leave free, as a 9:16 phone shows it. The bar keeps its size in points, so on a screen whose
// height is short for its width (a tablet, a landscape window) it covers more of the picture:
// there the view widens and moves down just enough that what a phone shows below the bar
// shows below it here too (the shot meter over the keeper's head, the team-mates ahead), and
// the carrier stays above the banner. Phones from 9:16 to 9:19.5 keep the plain view; a
// screen narrower still (a folding phone's outer screen) widens it to show as much of the
// pitch's width as a 9:19.5 phone, or its lanes would crowd the edges.
#include "content/screen_fit.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Camera;
}

namespace passline::content {

struct ViewFrame {
  float fieldOfView = 60;  // vertical, degrees
  pl::Vec2 lensShift{0, 0};  // as pl::Camera's: fractions of the screen, y up
};

// The camera's framing on a screen of w×h pixels whose device covers `insets` along its
// edges, for a camera that has `fieldOfView` on a 9:16 phone.
ViewFrame frameView(float fieldOfView, float w, float h, const pl::ScreenInsets& insets = {});

class ViewFit : public FollowsScreenSize {
 public:
  pl::Handle<pl::Camera> Target;
  float FieldOfView = 60;  // on a 9:16 phone
  void visitHandles(pl::HandleVisitor& v) override { v(Target); }

 protected:
  bool fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) override;
};

}  // namespace passline::content
