#pragma once
// Simulated players at work: every level of a catalogue played by N players of each skill,
// each player the simulator's bot run (its own seed, a fresh store, the level's test switch;
// the player stops at its first win or when it gives up). The runs share this process: each
// game on an engine of its own, on a fresh thread of its own, `jobs` of them at once; a
// player's run ends where the same run of passline-sim ends, however many play at once.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace passline::playtest {

struct PlayerRunsOptions {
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

// One player's run, on the calling thread: as `passline-sim --levels L --bot --bot-skill S
// --bot-levels 1 --test-level N --seed P --start GamePlay --max-seconds M` plays it. The thread
// should be a fresh one: a game leaves values of its own on the thread it ran on.
void playOne(const PlayerRunsOptions& options, PlayerRun& run);

// Plays them all; runs in the order level, skill, player. `progress` (may be null) hears of
// each finished run, from one thread at a time.
std::vector<PlayerRun> playAll(const PlayerRunsOptions& options, void (*progress)(int done, int total) = nullptr);

}  // namespace passline::playtest
