#pragma once
// A behaviour that particle effects of the scene data carry; it does nothing.
#include "platform/core/behaviour.h"

namespace passline {

class PEDestoryTimed : public pl::Behaviour {};

}  // namespace passline
