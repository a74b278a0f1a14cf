#pragma once
// The session's warnings and errors (ids 10xx): the progress keys, the HUD and the level flow.
// Ids are never reused: a retired one keeps its number.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err SavedValueBelowFloor{1001};
inline constexpr pl::Err HudKeyIconMissing{1002};
inline constexpr pl::Err SkinKeyRowShort{1003};
inline constexpr pl::Err NextLevelFailed{1004};

inline constexpr pl::ErrInfo kSessionErrors[] = {
    {SavedValueBelowFloor, "saved-value-below-floor",
     "a saved number is below the least it can be (a damaged or edited save); it is repaired and stored"},
    {HudKeyIconMissing, "hud-key-icon-missing", "the HUD's row of chest keys lacks an icon; the rest stay as they were"},
    {SkinKeyRowShort, "skin-key-row-short",
     "the skin screen's row of chest keys is shorter than the HUD's; the rest stay as they were"},
    {NextLevelFailed, "next-level-failed", "the next level could not be started (no keys or no catalogue)"},
};
inline const bool kSessionErrorsListed = pl::registerErrors(kSessionErrors);

}  // namespace passline::err
