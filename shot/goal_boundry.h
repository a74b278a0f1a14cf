#pragma once
// The goal's boundary volume: a ball rolled in while passing wins the level at once; in the
// shot phase only a power shot breaks the goal.
#include "platform/core/behaviour.h"

namespace passline {

class GoalBoundry : public pl::Behaviour {
 public:
  bool notAllow = false;  // the shot phase has begun

  void onTriggerEnter(pl::Collider& other) override;
};

}  // namespace passline
