#pragma once
// Surface patterns a material may name, as numbers the mesh shader switches on.
//   "stripes"  bands across the pitch: alternate colour and secondary colour along world z
//   "checker"  squares on the world x–z grid
//   "dots"     secondary-colour dots on the object's surface (they turn with it)
//   "ball"     a football's dark patches (secondary colour) on a sphere; they turn with it
//   "net"      strings of the material colour with holes between them (goal nets)
//   "crowd"    rows of spectators in colours between the colour and the secondary colour
// patternScale is repeats per world unit. Unknown names draw the plain colour.
#include <string_view>

namespace pl {

enum class Pattern : int { None = 0, Stripes = 1, Checker = 2, Dots = 3, Ball = 4, Net = 5, Crowd = 6 };

Pattern patternOf(std::string_view name);

}  // namespace pl
