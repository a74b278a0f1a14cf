#include "shot/parabola_kick.h"

#include "platform/physics/rigidbody.h"

namespace passline {

void ParabolaKick::StopLaunch() {
  stopSequence(LaunchCor);
  LaunchCor = {};
  if (rb) {
    rb->setUseGravity(false);
    rb->setKinematic(true);
  }
}

}  // namespace passline
