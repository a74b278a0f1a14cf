/*
 * Gives each problem of the level catalogue a typed id and pairs it in one table with a short name
 * and a sentence for the log. The table goes to the platform's error registry while the program's
 * globals are initialised.
 */
#pragma once
// The level catalogue's warnings and errors (ids 11xx). Ids are never reused.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err LevelOrderRefit{1101};
inline constexpr pl::Err NoLevelToStart{1102};
inline constexpr pl::Err LevelIndexOutside{1103};
inline constexpr pl::Err LevelFileRefused{1104};
inline constexpr pl::Err LevelCheckFinding{1105};

inline constexpr pl::ErrInfo kLevelErrors[] = {
    {LevelOrderRefit, "level-order-refit",
     "the saved level order does not fit the catalogue (changed or damaged); a new order is made"},
    {NoLevelToStart, "no-level-to-start", "a level start was asked of an empty catalogue; nothing starts"},
    {LevelIndexOutside, "level-index-outside",
     "the saved level index is outside the catalogue; the nearest level in play order is played"},
    {LevelFileRefused, "level-file-refused", "a level file could not be read or is malformed; it is left out"},
    {LevelCheckFinding, "level-check-finding", "the level check found a fault for the designer; the level stays playable"},
};
// An inline variable has one instance however many sources include this header, so the table is
// registered once. The bool only gives that call a place to run.
inline const bool kLevelErrorsListed = pl::registerErrors(kLevelErrors);

}  // namespace passline::err
