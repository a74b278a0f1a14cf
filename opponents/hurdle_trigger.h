#pragma once
// A volume of a hurdle that the ball must not touch.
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
};

}  // namespace passline
