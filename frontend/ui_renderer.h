#pragma once
// Draws the UI over the scene in the UI system's draw order: images as shaped sprites (with
// fill amounts and button tints), texts from the font atlas; clipped where the layout says.
#include <vector>

#include "frontend/font_atlas.h"
#include "frontend/gl.h"
#include "frontend/shader.h"
#include "frontend/stream_buffer.h"
#include "frontend/ui_sprites.h"
#include "platform/render/color.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace pl {

class Engine;
class UiSystem;

// One corner of a UI quad, in screen pixels.
struct UiVertex {
  Vec2 position;
  Vec2 uv;      // 0–1 across the quad (top left 0,0), or atlas coordinates for a glyph
  Vec4 color;
  Vec4 shape;   // sprite, fill method, fill amount, unused
  Vec2 size;    // the quad in pixels, for the shapes' edges
};

// A run of quads under one clipping rectangle.
struct UiBatch {
  size_t firstQuad = 0, quads = 0;
  Rect clip;
};

// Builds the quads of a frame; separate from drawing so that layout can be checked without GL.
class UiMeshBuilder {
 public:
  explicit UiMeshBuilder(FontAtlas& font) : font_(font) {
    vertices_.reserve(4 * 4096);
    batches_.reserve(64);
    glyphs_.reserve(256);
  }
  void build(UiSystem& ui, Vec2 screen);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  size_t quadCount() const { return vertices_.size() / 4; }

  void addSprite(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount);
  void addText(std::string_view text, const TextStyle& style, const Rect& box, const Color& color);

 private:
  void clipTo(const Rect& clip);
  void quad(Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, const Color& color, Vec4 shape);
  FontAtlas& font_;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<GlyphQuad> glyphs_;
};

class UiRenderer {
 public:
  static constexpr size_t kMaxQuads = 16384;  // a 16-bit index buffer's worth

  bool init();  // the shader, the quad indices and the font atlas texture
  void draw(Engine& engine, int width, int height);
  const UiMeshBuilder& mesh() const { return builder_; }
  // The benchmarks' floor: the same quads in their flat colour; false when the driver refuses it.
  bool setFlatShading(bool on);
  FontAtlas& font() { return font_; }

 private:
  FontAtlas font_;
  UiMeshBuilder builder_{font_};
  ShaderProgram program_;
  ShaderProgram flat_;  // built on the first setFlatShading(true)
  bool flatOn_ = false;
  GLint screen_ = -1, atlas_ = -1;
  GLuint vao_ = 0, ibo_ = 0, texture_ = 0;
  StreamBuffer vertices_;  // the vertex array's attributes point into it

 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
};

}  // namespace pl
