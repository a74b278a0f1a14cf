/*
 * Gives each rewards fault a fixed id and registers its short name and description with the
 * platform's error list, so that code such as SkinManager can log by constant.
 */
#pragma once
// The rewards' warnings and errors (ids 15xx): skins, coins, the chest. Ids are never reused.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err ChosenSkinUnusable{1501};
inline constexpr pl::Err NoCoinToFly{1502};
inline constexpr pl::Err CoinPartMissing{1503};
inline constexpr pl::Err SkinPagesTooMany{1504};
inline constexpr pl::Err SkinButtonsTooMany{1505};
inline constexpr pl::Err ChestCardUnknown{1506};

// An id declared above gets its name and text only through a row here.
inline constexpr pl::ErrInfo kRewardsErrors[] = {
    {ChosenSkinUnusable, "chosen-skin-unusable", "the saved skin choice is unknown or locked; the team's own kit is worn"},
    {NoCoinToFly, "no-coin-to-fly", "the coin flight has no template or pool; picked-up coins do not fly"},
    {CoinPartMissing, "coin-part-missing", "a pitch coin lacks its mesh or its pick-up burst; that part is skipped"},
    {SkinPagesTooMany, "skin-pages-too-many", "the skin screen has more pages than the saved keys can tell apart"},
    {SkinButtonsTooMany, "skin-buttons-too-many", "a skin page has more buttons than the saved keys can tell apart"},
    {ChestCardUnknown, "chest-card-unknown", "the owed chest names a card it does not have; the name is dropped"},
};
// The initialiser exists for its side effect, registration during static initialisation. Being
// inline, the variable is one across all sources that include the header, so the table registers
// once.
inline const bool kRewardsErrorsListed = pl::registerErrors(kRewardsErrors);

}  // namespace passline::err
