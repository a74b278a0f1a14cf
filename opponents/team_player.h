#pragma once
// A player of the team as his own animator sees him: the animator that drives his body, whether
// he passes or takes the penalty kick, and the kick event his animations relay to him. The
// team's player (PlayerController) is this with his reception of the ball; the animator holds
// him by this, so that this folder never includes the team's headers.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class AnimatorController;

class TeamPlayer : public pl::Behaviour {
 public:
  pl::Handle<AnimatorController> AC;
  bool pass = true;  // a pass player; the penalty-kick player kicks the ball on goal instead

  virtual void PlayAnimationEvent() = 0;  // the kick event of this player's pass or penalty kick
};

}  // namespace passline
