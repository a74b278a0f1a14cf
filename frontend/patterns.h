#pragma once
// Surface patterns a material may name, as numbers the mesh shader switches on.
//   "stripes"  bands across the pitch: alternate colour and secondary colour along world z
//   "checker"  squares on the world x–z grid
//   "dots"     secondary-colour dots on the object's surface (they turn with it)
//   "ball"     a football's dark patches (secondary colour) on a sphere; they turn with it
//   "net"      strings of the material colour with holes between them (goal nets)
//   "crowd"    rows of spectators in colours between the colour and the secondary colour
// Kit patterns, on the object's own surface (they turn and bend with a shirt):
//   "hoops"    horizontal bands up the object's y; patternScale bands per unit of height
//   "vstripes" vertical stripes across its x; patternScale stripes per unit of width
//   "halves"   the secondary colour on the object's +x half
//   "sash"     a diagonal band from one shoulder to the other hip
//   "chevron"  a V across the chest, pointing down
//   "checks"   squares on the object's x–y grid, patternScale per unit
// patternScale is repeats per world unit. Unknown names draw the plain colour.
#include <string_view>

namespace pl {

enum class Pattern : int {
  None = 0, Stripes = 1, Checker = 2, Dots = 3, Ball = 4, Net = 5, Crowd = 6,
  Hoops = 7, VStripes = 8, Halves = 9, Sash = 10, Chevron = 11, Checks = 12,
};

Pattern patternOf(std::string_view name);

}  // namespace pl
