#pragma once
// A behaviour the opponents' scene data carries that does nothing.
#include "platform/core/behaviour.h"

namespace passline {

class AITriggerEnter : public pl::Behaviour {};

}  // namespace passline
