#pragma once
// The shot meter as the player reads it: a flat bar of coloured zones on the screen, clear of
// the kicker, with a thick outlined needle that follows the meter's pointer, and until the
// first shot a line that says where to tap. The meter's rules stay with its pointer on the
// pitch; this only shows them.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class ShotMeterDisplay : public pl::Behaviour {
 public:
  pl::Handle<pl::GameObject> Panel;   // the bar, shown while the meter is up
  pl::Handle<pl::GameObject> Needle;  // moved across the bar
  pl::Handle<pl::GameObject> Hint;    // "Tap in the GREEN", until the first shot
  void visitHandles(pl::HandleVisitor& v) override { v(Panel, Needle, Hint); }
  float ArcHalfWidth = 0.16f;   // the pointer's reach on the pitch either side of the centre
  float BarHalfWidth = 430;     // the bar's, in canvas units
  // A stopped needle stays in view this long (seconds of the player's time, whatever the game's
  // clock does), so the player sees where it stopped; then the bar goes, since the camera follows
  // the shot under it (on a landscape screen it would stand over the keeper and the ball).
  float ShownAfterStop = 0.5f;

  void start() override;
  void lateUpdate() override;

 private:
  bool sweeping_ = false;  // the stop button was up last frame
  float sinceStop_ = 0;     // seconds since the needle stopped
};

}  // namespace passline
