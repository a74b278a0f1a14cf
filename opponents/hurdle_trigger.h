#pragma once
// A volume of a hurdle that the ball must not touch: the first touch stops the hurdle and the
// ball, which smokes and shrinks away with a bounce, and the attempt is lost.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Collider;
}

namespace passline {

class HurdlesHandler;

class HurdleTrigger : public pl::Behaviour {
 public:
  bool val = false;  // this volume has stopped the ball already
  pl::Handle<HurdlesHandler> HH;
  pl::Handle<pl::Collider> coll;
  void visitHandles(pl::HandleVisitor& v) override { v(HH, coll); }

  // The loss at a hurdle; content may set it where it builds the hurdle.
  struct Tuning {
    float lossSeconds = 1;    // from the touch to the attempt's end
    float shrinkSeconds = 1;  // the ball shrinks away with a bounce over this long
  };
  Tuning tuning;

  void onTriggerEnter(pl::Collider& other) override;
};

}  // namespace passline
