#pragma once
// The passing game's part of the automation state dump: the drawn line and the shot meter.
#include <nlohmann/json_fwd.hpp>

namespace passline {

// points (shown by the line), path (points kept for the ball), locked (drawing is locked),
// shotPhase (the penalty kick has begun).
nlohmann::json reportLine();
// shown, sweeping, offset (pointer to centre, local units), m (0 at the centre, 1 at the
// edge), hitPoint (the last stop's score); null without a meter.
nlohmann::json reportMeter();

}  // namespace passline
