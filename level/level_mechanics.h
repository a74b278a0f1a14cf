#pragma once
// The ideas a level asks of the player, read from its file: which kinds of opponent and hazard
// take part, and whether a pass must curve (a running opponent stands on the straight line
// between two team-mates). The game teaches each idea on the first level that has it.
#include <array>

#include "level/level_layout.h"
#include "level/level_records.h"

namespace passline {

enum class Mechanic { Runner, Guard, Barrel, Spring, Hurdle, CurvedPass };
inline constexpr int kMechanicCount = 6;

struct LevelMechanics {
  std::array<bool, kMechanicCount> on{};
  bool has(Mechanic m) const { return on[static_cast<int>(m)]; }
};

// Without the scene's layout facts the curved pass is never found (nothing says where people stand).
LevelMechanics mechanicsOf(const LevelData& level, const LevelLayoutFacts* layout);

}  // namespace passline
