#pragma once
// A small trigger volume that follows the newest point of the drawn path and decides whether
// the path may be passed along: it must reach a team-mate's detector (or the goal player's)
// and never an opponent.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace passline {

class WrongPathDetector : public pl::Behaviour {
 public:
  bool wrongPath = true;   // the path is wrong
  bool NowDetect = false;  // listening; a path that met an opponent stops listening
  bool Blocked = false;    // this path met an opponent, at BlockedAt
  pl::Vec3 BlockedAt{0, 0, 0};

  void start() override { wrongPath = true; }
  void onTriggerStay(pl::Collider& other) override;

  bool IsWrongPass() const { return wrongPath; }
  void reSetWrongPass(bool value) { wrongPath = value; }
};

}  // namespace passline
