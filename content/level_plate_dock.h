#pragma once
// The level's plate keeps the middle of the top bar while no level is played (the menu, the
// cards, the goal), and moves to the side column under the coins while one is: the far end of the pitch,
// where the last team-mates and the keeper stand as the camera follows the ball, lies under the
// bar's middle. The level's progress bar goes with it, under it. Each place is an empty UI
// element laid out where the plate or the bar goes.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class UiElement;
}

namespace passline::content {

class LevelPlateDock : public pl::Behaviour {
 public:
  pl::Handle<pl::UiElement> Plate;
  pl::Handle<pl::UiElement> MenuSpot;
  pl::Handle<pl::UiElement> PlaySpot;
  pl::Handle<pl::UiElement> Progress;
  pl::Handle<pl::UiElement> ProgressMenuSpot;
  pl::Handle<pl::UiElement> ProgressPlaySpot;
  pl::Handle<pl::GameObject> PlayPanel;  // the play's panel: the plate docks at the side while it shows in play
  void visitHandles(pl::HandleVisitor& v) override {
    v(Plate, MenuSpot, PlaySpot, Progress, ProgressMenuSpot, ProgressPlaySpot, PlayPanel);
  }

  void lateUpdate() override;

 private:
  int docked_ = -1;  // 1 at the side, 0 in the middle, -1 before the first frame
};

}  // namespace passline::content
