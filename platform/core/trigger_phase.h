#pragma once
// Which part of an overlap a trigger callback reports.
#include <cstdint>

namespace pl {

enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

}  // namespace pl
