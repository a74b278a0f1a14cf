#pragma once
// A spring board beside a player. The spring pass itself arrives with the spring boards; the
// level manager already keeps a reference to the board whose pass is running.
#include "platform/core/behaviour.h"

namespace passline {

class BallSpringTrigger : public pl::Behaviour {};

}  // namespace passline
