#pragma once
// A volume beside the goalkeeper: the ball reaching it makes him dive to that side, once.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class AnimatorController;

class GoalKeeperDiveDector : public pl::Behaviour {
 public:
  pl::Handle<AnimatorController> AC;  // the goalkeeper's animation control
  void visitHandles(pl::HandleVisitor& v) override { v(AC); }
  bool stop = false;                  // this detector has fired
  bool RightDive = true;              // dives to his right; else to his left

  void onTriggerEnter(pl::Collider& other) override;
};

}  // namespace passline
