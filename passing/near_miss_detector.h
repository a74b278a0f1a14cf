#pragma once
// Rides with the ball: grazing an opponent's near-miss zone turns the pass into a super pass
// (the ball's trail lights up, the HUD shows the near miss). Every entry counts, the same zone
// twice included.
#include "platform/core/behaviour.h"

namespace passline {

class NearMissDetector : public pl::Behaviour {
 public:
  void onTriggerEnter(pl::Collider& other) override;
};

}  // namespace passline
