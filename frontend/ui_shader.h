#pragma once
// The UI shader: sprites as signed-distance shapes in pixels, and distance-field glyphs.
namespace pl::ui_shader {

extern const char* const kVertex;
extern const char* const kFragment;

}  // namespace pl::ui_shader
