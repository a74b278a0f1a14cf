#pragma once
// The catalogue's busiest level, the one the level benchmarks play: most opponents plus
// hazards, the later on a tie.
#include "level/level_catalogue.h"

namespace passline::bench {

inline int hazardsOf(const FieldDestroyInfo& f) {
  return int(f.BarrelPlacement) + int(f.SpringPlacement) + int(f.HurdlePlacement);
}

// The 1-based number of the level (0 for an empty catalogue); `load` is its opponents plus hazards.
inline int busiestLevel(const LevelCatalogue& catalogue, int& load) {
  int best = 0;
  load = -1;
  for (size_t i = 0; i < catalogue.levels.size(); ++i) {
    const LevelData& l = catalogue.levels[i];
    int n = static_cast<int>(l.OpponentPlayersInfo.size());
    for (const auto& o : l.OpponentPlayersInfo) n += hazardsOf(o.FieldDestroy);
    for (const auto& p : l.PlayersInfo) n += hazardsOf(p.FieldDestroy);
    if (n >= load) {
      load = n;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

}  // namespace passline::bench
