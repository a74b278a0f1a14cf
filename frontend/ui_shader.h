#pragma once
// The UI's shaders: sprites from the baked atlas of distances, distance-field glyphs, the flat
// insides of boxes, and one program that draws every kind of quad for a quick first frame.
#include <string>

namespace pl::ui_shader {

extern const char* const kVertex;
std::string spriteFragment();
std::string glyphFragment();
std::string boxFragment();  // a small plain box worked out from the pixel's place in it
std::string edgeFragment();  // a box's edge and rim worked out from the place in its corner
// Sprites and letters in one program (a letter has no pixels per unit): slower per pixel than
// the two apart, but one shader to build before the first frame instead of three.
std::string combinedFragment();
extern const char* const kInsideFragment;  // a box inside its edge and rim, no atlas read
extern const char* const kFlatFragment;  // every quad in its flat colour: the benchmarks' floor

}  // namespace pl::ui_shader
