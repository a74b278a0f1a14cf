#pragma once
// Animates the line-drawing hint of the tutorial panel: a hand that starts at the ball and
// traces a path to the first team-mate, leaving a dotted trail, then starts over. The fill of
// `Line` (0 to 1 over a second, again and again) is the hint's clock. On the level that
// teaches the spring board the hand rests, beating, on the player on the board instead, over
// a caption that says what to do.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Image;
}

namespace passline {

class TutorialHandler : public pl::Behaviour {
 public:
  pl::Handle<pl::Image> Line;
  pl::Handle<pl::GameObject> Hand;
  std::vector<pl::Handle<pl::GameObject>> Trail;  // dots from the ball towards the hand
  pl::Handle<pl::GameObject> SpringCaption;       // under the hand on the spring board
  static constexpr const char* kSpringPlayer = "nothim";  // the name a spring board gives its player

  void onEnable() override { DrawLine(); }
  void lateUpdate() override;  // after the camera has moved
  void DrawLine();
  void ShowSpringHint();

 private:
  bool canvasPoint(const pl::GameObject& target, pl::Vec2& out) const;
  void restOnSpringPlayer();
  pl::Handle<pl::GameObject> from_, to_;
  bool spring_ = false;
  void visitHandles(pl::HandleVisitor& v) override { v(Line, Hand, Trail, SpringCaption, from_, to_); }
};

}  // namespace passline
