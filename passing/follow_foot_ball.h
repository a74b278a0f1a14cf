#pragma once
// The camera's mark after the shot: it trails the flying ball half a unit behind, at the height
// the ball had when the mark was made.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace passline {

class FollowFootBall : public pl::Behaviour {
 public:
  pl::Vec3 v{0, 0, 0};
  float Y = 0;

  void start() override;
  void update() override;
};

}  // namespace passline
