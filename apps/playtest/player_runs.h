#pragma once
// Simulated players at work: every level of a catalogue played by N players of each skill,
// each player a passline-sim run of its own (its own seed, a fresh store, --bot-levels 1:
// the player stops at its first win or when it gives up), many runs at once.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace passline::playtest {

struct PlayerRunsOptions {
  std::string sim;     // the simulator
  std::string levels;  // the catalogue's folder
  int levelCount = 0;  // levels 1 .. levelCount of it
  std::vector<std::string> skills;
  int players = 20;      // per level and skill
  uint64_t firstSeed = 1;  // player p plays with seed firstSeed + p
  int jobs = 2;          // runs at once
  double maxSeconds = 900;  // game time one player is given: room for every try at the longest level
};

// One player's go at one level: the bot's record (apps/game_host/menu_bot.cpp), or null when
// the run failed, with the reason.
struct PlayerRun {
  int level = 0;  // from 1
  std::string skill;
  uint64_t seed = 0;
  nlohmann::json record;
  std::string failure;
};

// Plays them all; runs in the order level, skill, player. `progress` (may be null) hears of
// each finished run.
std::vector<PlayerRun> playAll(const PlayerRunsOptions& options, void (*progress)(int done, int total) = nullptr);

}  // namespace passline::playtest
