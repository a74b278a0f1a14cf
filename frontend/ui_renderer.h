#pragma once
// Draws the UI over the scene in the UI system's draw order: images as sprites from the baked
// sprite atlas (with fill amounts and button tints), texts from the font atlas; clipped where
// the layout says.
#include <cstdint>
#include <vector>

#include "frontend/font_atlas.h"
#include "frontend/gl.h"
#include "frontend/shader.h"
#include "frontend/sprite_atlas.h"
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
  // In the sprite atlas, in the font atlas for a glyph, or for a box's edge (UiRun::Edges) the
  // place in its rounded corner's units (the corner of radius 1 about the origin).
  Vec2 uv;
  Vec4 color;
  // Pixels per atlas unit (0 for a glyph), the rim's width in pixels (from the edge in), the
  // edge's softness in pixels (half the width smoothed; negative for a blur), the rim's shade
  // (-1 for an icon, which has no rim and takes its colours from the atlas).
  // For a small plain box (UiRun::Box): minus its corner radius, the edge's softness, and its
  // width and height in pixels, with `uv` the corner's place in the box in pixels.
  // The same at a quad's four corners, as the colour is.
  Vec4 shape;
  float shade = 1;  // the fill's shade here (a panel darkens towards its bottom)
};

// What one image or text added: its quads.
struct UiDrawn {
  Sprite sprite;  // Glyph for a text
  size_t firstQuad = 0, quads = 0;
  // Where it hides whatever lies under it (the parts of an opaque box past its smoothed edge
  // and round corners, within its clip): two crossed rectangles, empty when nothing is hidden.
  Rect hides[2]{};
  // A see-through flat rectangle over the whole screen: a dialogue's dimmed backdrop.
  bool veil = false;
};

// What a run of quads is drawn with: each has its own shader, so that none pays for the others'
// work per pixel. A box's inside (past its smoothed edge and its rim) is its flat colour and
// reads nothing from the atlas; an opaque inside (a colour of full alpha) is drawn unblended.
// A small plain box (no rim, no shading) is one quad whose shader works its rounded edge out
// from the pixel's place in it: no atlas read, and one quad instead of up to 25 cells. A larger
// box's edge and rim cells work the corner's distance out the same way (Edges); only icons,
// whose shapes have no short formula, read the atlas (Sprites).
enum class UiRun { Sprites, Glyphs, Inside, Opaque, Box, Edges };

// A run of quads under one clipping rectangle, all of one kind, drawn in the UI's order.
struct UiBatch {
  size_t firstQuad = 0, quads = 0;
  Rect clip;
  UiRun run = UiRun::Sprites;
};

inline constexpr size_t kUiMaxQuads = 16384;  // a 16-bit index buffer's worth

// Builds the quads of a frame; separate from drawing so that layout can be checked without GL.
class UiMeshBuilder {
 public:
  explicit UiMeshBuilder(FontAtlas& font) : font_(font) {
    vertices_.reserve(4 * 4096);
    batches_.reserve(512);  // a run per change of clip or of sprites and letters
    glyphs_.reserve(256);
    drawn_.reserve(512);
    for (auto* v : {&shapeA_, &shapeB_, &shapeC_}) v->reserve(16);
    corners_.reserve(16);
    hidden_.reserve(kUiMaxQuads);
    kept_.reserve(kUiMaxQuads + 1);
    hiders_.reserve(256);
    veilPieces_.reserve(16);
  }
  // The frame's quads in the UI's draw order, less what cannot be seen: quads wholly under a
  // later opaque box or outside their clip, and stacked backdrops of one colour but the top one.
  void build(UiSystem& ui, Vec2 screen);
  // Whether the last build's quads hide the whole screen behind opaque colour: what lies
  // under the UI (the 3D scene) need not be drawn.
  bool hidesScreen() const { return hidesScreen_; }
  // How dark the full-screen backdrop over everything before it is (its alpha; 0 for none).
  float veilAlpha() const { return veilAlpha_; }
  // The largest rectangle the last build's quads paint over with opaque colour (empty for
  // none): what lies under it in the 3D scene cannot be seen.
  const Rect& opaqueCover() const { return opaqueCover_; }
  // The quads up to the backdrop's last: what it dims (0 without a backdrop).
  size_t quadsUnderVeil() const { return veilAlpha_ > 0 ? drawn_[veil_].firstQuad + drawn_[veil_].quads : 0; }
  // A signature of the first `quads` quads and their runs: equal while they draw the same.
  uint64_t signature(size_t quads) const;
  // Off: hidden quads are kept (and the screen never counts as hidden), to compare pictures.
  void setLeaveOutHidden(bool on) { leaveOutHidden_ = on; }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  const std::vector<UiDrawn>& drawn() const { return drawn_; }
  size_t quadCount() const { return vertices_.size() / 4; }

  void addSprite(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount);
  // `squeeze` below 1: a text narrowed by its element's scale (a card turning over) is laid out
  // at its own width and drawn narrowed, as a picture is, rather than wrapped into the slit.
  void addText(std::string_view text, const TextStyle& style, const Rect& box, const Color& color, float squeeze = 1);

 private:
  // A rectangle of a sprite whose atlas units run linearly from one corner to the other.
  struct Piece {
    Rect whole;  // the image's rectangle: its fill and gradient run across it
    Rect area;
    Vec2 unitsMin, unitsMax;
    SpriteCell cell;
    Color color;
    Vec4 shape;
    float gradient = 0;
  };
  void clipTo(const Rect& clip);
  // What build() leaves out, in the order it is done.
  void mergeVeils();
  void hideCovered(const Rect& screen);
  void dropHidden();
  void cutVeil();
  void startBatch(const Rect& clip, UiRun run);
  void quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  void polygon(const std::vector<Vec2>& points, const Piece& piece);  // convex
  void piece(const Piece& p, FillMethod fill, float amount);
  void addIcon(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount);
  // `hides`: where the box is opaque, if it is.
  void addBox(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount, Rect (&hides)[2]);
  FontAtlas& font_;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<UiDrawn> drawn_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<Vec2> shapeA_, shapeB_, shapeC_;  // a piece's outline as fill amounts cut it
  std::vector<UiVertex> corners_;
  Vec2 screen_{0, 0};
  std::vector<uint8_t> hidden_;  // per quad, while a frame is built
  std::vector<uint32_t> kept_;   // the kept quads before each quad
  std::vector<Rect> hiders_;     // what the images above the one looked at hide
  bool hidesScreen_ = false;
  bool leaveOutHidden_ = true;
  size_t veil_ = 0;  // the drawn image that is the backdrop, when veilAlpha_ > 0
  float veilAlpha_ = 0;
  Rect veilHole_;  // the largest opaque part of what lies over the backdrop: it need not be dimmed
  Rect opaqueCover_;
  std::vector<UiVertex> veilPieces_;
};

class UiRenderer {
 public:
  static constexpr size_t kMaxQuads = kUiMaxQuads;

  bool init();  // initFirstFrame() and initRuns()
  // What a first frame needs: one program for every kind of quad, the quad indices, the font
  // atlas and the sprite atlas textures. False when the driver refuses the shader.
  bool initFirstFrame();
  // The runs' own programs, quicker per pixel, used from then on; false when refused.
  bool initRuns();
  bool runsReady() const { return runsReady_; }
  // As SceneRenderer::warmUp: part `part` draws a quad of one kind of run, with the program and
  // blending it is drawn with, into one pixel of the bound framebuffer, so that the driver makes
  // that program's machine code behind the loading screen instead of on the menu's first frame.
  // False past the last part and before initRuns(), drawing nothing.
  static constexpr int kWarmUpParts = static_cast<int>(UiRun::Edges) + 1;
  bool warmUp(int part);
  void draw(Engine& engine, int width, int height) {
    prepare(engine, width, height);
    drawPrepared(width, height);
  }
  // The same in two steps: the frame's quads built (the layout brought up to date first), then
  // drawn; in between, hidesScene() says whether anything under the UI can be seen at all.
  // The quads can be drawn in parts, in order: [from, to) of them, and the rest after.
  void prepare(Engine& engine, int width, int height);
  void drawPrepared(int width, int height, size_t from = 0, size_t to = kUiMaxQuads);
  // The quads a dialogue's backdrop dims, itself included, and their signature.
  size_t quadsUnderBackdrop() const { return builder_.quadsUnderVeil(); }
  uint64_t signature(size_t quads) const { return builder_.signature(quads); }
  bool hidesScene() const { return builder_.hidesScreen(); }
  const Rect& opaqueCover() const { return builder_.opaqueCover(); }  // see UiMeshBuilder
  // Whether the scene lies under a backdrop dark enough to stand for it while it is still,
  // and as dark as on the frame before (a backdrop fading in lets the scene move on): then the
  // scene and the UI under the backdrop can be drawn once and shown again (see drawFrame).
  bool dimsSceneSteadily() const { return steadyVeil_; }
  void setLeaveOutHidden(bool on) { builder_.setLeaveOutHidden(on); }  // see UiMeshBuilder
  const UiMeshBuilder& mesh() const { return builder_; }
  // The benchmarks' floor: the same quads in their flat colour; false when the driver refuses it.
  bool setFlatShading(bool on);
  // The benchmarks' floors for the least any drawing of this UI could cost the driver: each
  // image as one rectangle over its whole extent in its flat colour, blended, with the texts'
  // quads or without them, all in one draw (clips ignored). Not a look anyone sees.
  enum class Outline { Off, Images, ImagesAndTexts };
  bool setOutlineOnly(Outline outline);
  FontAtlas& font() { return font_; }

 private:
  FontAtlas font_;
  UiMeshBuilder builder_{font_};
  ShaderProgram sprite_, glyph_, inside_, box_, edge_;
  ShaderProgram combined_;  // draws every run until the runs' own programs are built
  bool runsReady_ = false;
  ShaderProgram flat_;  // built on the first floor asked for
  bool flatOn_ = false;
  bool prepared_ = false;  // prepare() built quads that drawPrepared() has not drawn yet
  float lastVeil_ = 0;
  bool steadyVeil_ = false;
  Outline outline_ = Outline::Off;
  std::vector<UiVertex> outlineVertices_;
  bool buildFlat();  // the floors' program, on first use
  // The state every UI draw is made in, and what is left after them.
  void beginDrawing(int width, int height);
  void endDrawing();
  void drawOutline(const std::vector<UiVertex>& v);
  void drawBatches(int width, int height, size_t from, size_t to);
  const ShaderProgram* programFor(UiRun run) const;  // the runs' own programs
  GLuint vao_ = 0, ibo_ = 0, texture_ = 0, sprites_ = 0;
  StreamBuffer vertices_;  // the vertex array's attributes point into it

 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
};

}  // namespace pl
