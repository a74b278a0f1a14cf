#pragma once
// What a playtest found, level by level and skill by skill: how many players won, after how
// many tries and how long, what beat them, and which of the game's ideas each level uses. It
// is written as JSON (for tests and tools) and as one HTML page that opens offline: the
// difficulty curve drawn in SVG, a table of the levels, and the level check's findings.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/playtest/player_runs.h"
#include "level/level_records.h"

namespace passline::playtest {

struct SkillResult {
  std::string skill;
  int players = 0;
  int wins = 0;        // players who won within their tries
  int gaveUp = 0;      // players who ran out of tries
  int unfinished = 0;  // players whose time ran out first
  int failed = 0;      // runs that broke (the simulator failed): counted as no result
  double triesToWin = 0;    // mean over the winners: attempts up to and with the first win
  double secondsToWin = 0;  // mean over the winners: game seconds of the winning attempt
  std::map<std::string, int> causes;  // every lost attempt, by what ended it
  double winRate() const { return players > 0 ? static_cast<double>(wins) / players : 0; }
};

struct LevelResult {
  int number = 0;  // from 1, in catalogue order
  std::string file;
  std::string digest;  // of the file's bytes: shows whether a checked-in report still fits the file
  std::vector<std::string> mechanics;  // of "runner", "guard", "barrel", "spring", "hurdle"
  bool bonus = false, tutorial = false;
  std::vector<SkillResult> skills;  // in the playtest's order of skills
  const SkillResult* of(const std::string& skill) const;
};

struct PlaytestReport {
  std::string catalogue;
  int players = 0;
  std::vector<std::string> skills;
  std::vector<LevelResult> levels;
  // The level check's findings by file; nullopt when no level check was available.
  std::optional<std::map<std::string, std::vector<std::string>>> findings;
};

// The game's ideas that a level uses, in a fixed order.
std::vector<std::string> mechanicsOf(const LevelData& level);

// A short digest (FNV-1a, 16 hex digits) of a file's bytes; empty when it cannot be read.
std::string fileDigest(const std::string& path);

// Gathers the runs (as playAll returns them) level by level. `levels` are the catalogue's,
// in order; `folder` is where their files lie.
PlaytestReport summarise(const std::string& folder, const std::vector<LevelData>& levels,
                         const std::vector<std::string>& skills, int players, const std::vector<PlayerRun>& runs);

nlohmann::ordered_json toJson(const PlaytestReport& report);
std::string toHtml(const PlaytestReport& report);

}  // namespace passline::playtest
