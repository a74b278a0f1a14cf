#pragma once
// A spring board beside a player: the ball rolling onto it is thrown to the nearest team-mate
// ahead. The spring pass arrives with the spring boards; here the board carries its parts.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class BallSpringTrigger : public pl::Behaviour {
 public:
  bool stop = false;  // it has fired
  pl::Handle<pl::Transform> SpringTransform;  // the moving top
  float height = 0.73f;                       // the top's raised local height
  pl::Handle<pl::Transform> PlayerSpring;     // the model shown beside a team player
  pl::Handle<pl::Transform> OpponentSpring;   // the model shown beside an opponent
};

}  // namespace passline
