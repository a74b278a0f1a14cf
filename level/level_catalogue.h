#pragma once
// The level catalogue on disk: one JSON file per level template in a folder, in designer
// order (the files' names, sorted). Every file is validated; a bad one is refused with its
// name, the field and the reason.
//
// A level file:
//   { "PlayAreaLength": 2, "distancebetweenplayer": 1.2,
//     "PlayersInfo": [ {"PassPlayer": true},
//                      {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
//                      {"PenaltyKickPlayer": true} ],
//     "OpponentPlayersInfo": [ {"GuardOpponent": true, "GuardOpponentRightDirection": true},
//                              {"GoalKeeperOpponent": true} ] }
// Fields left out keep their defaults; unknown fields are errors (they are usually typos).
// An entry may say where it stands across the pitch, "XPosition": 0.55 (from -0.3 to 1.4),
// instead of the side alternation (see level_records.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_check.h"
#include "level/level_records.h"

namespace passline {

// What the scene's templates offer the level files; a file that asks for more is refused.
struct LevelTemplateFacts {
  int teamPlayerHurdles = 1;  // hurdles a team-player template carries
  std::optional<LevelLayoutFacts> layout;  // where the scene places a level; unset: no level check
};

struct LevelCatalogue {
  std::vector<LevelData> levels;    // the valid templates, in designer order
  std::vector<std::string> errors;  // "file: field: reason", one per refused file
  std::vector<LevelFinding> findings;  // the level check's, over the valid templates
};

// Parses one level file's text; on failure returns false and sets error to "field: reason".
bool parseLevel(std::string_view text, LevelData& out, std::string& error, const LevelTemplateFacts& facts = {});

// Loads every *.json file of a folder, and checks every valid one when the facts say where
// the scene places a level.
LevelCatalogue loadLevelCatalogue(const std::string& folder, const LevelTemplateFacts& facts = {});

}  // namespace passline
