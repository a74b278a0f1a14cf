#pragma once
// Proposing levels: drafts drawn from the records the level format has (how many passes, how
// far apart, which opponents stand between the team-mates, which hazards beside whom, an
// opponent now and then in a lane of its own), harder or easier as the target asks; and the
// text of a level file, written as a designer would, one entry a line.
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_records.h"

namespace passline::playtest {

struct DraftKnobs {
  double difficulty = 0.5;  // 0: an open pitch for the first minutes; 1: as hard as a level gets
  // The ideas a draft may use, of "runner", "guard", "barrel", "spring", "hurdle"; empty: all.
  std::vector<std::string> mechanics;
};

// A level drawn with `seed`; the same seed and knobs draw the same level.
LevelData draftLevel(uint64_t seed, const DraftKnobs& knobs);

// The level's file text; reading it back gives the same level.
std::string levelFileText(const LevelData& level);

}  // namespace passline::playtest
