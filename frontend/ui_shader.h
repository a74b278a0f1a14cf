#pragma once
// The UI shader: sprites from the baked atlas of distances, and distance-field glyphs.
namespace pl::ui_shader {

extern const char* const kVertex;
extern const char* const kSpriteFragment;
extern const char* const kGlyphFragment;
extern const char* const kInsideFragment;  // a box inside its edge and rim, no atlas read
extern const char* const kFlatFragment;  // every quad in its flat colour: the benchmarks' floor

}  // namespace pl::ui_shader
