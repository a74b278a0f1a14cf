/*
 * Puts the quads made by UiMeshBuilder on the screen with OpenGL. prepare() brings the layout and
 * quads up to date, then drawPrepared() uploads them to one stream buffer and draws the batches by
 * index, picking program, blending and scissor box for each. Drawing needs initFirstFrame() to
 * have succeeded, since it makes the vertex array, indices and textures; initRuns() may come
 * later, and combined_ stands in until then. beginDrawing() and endDrawing() bracket the GL state
 * around each draw.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/ui_shader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl {

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }

GLuint texture2d(GLint internal, int w, int h, GLenum format, GLenum type, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows of one-byte pixels need not fill a multiple of four bytes: with GL's default alignment of
  // 4, a row 5 pixels wide would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, pixels);
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete and not sample its pixels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}
}  // namespace

// --- drawing ----------------------------------------------------------------------------

UiRenderer::~UiRenderer() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (sprites_) glDeleteTextures(1, &sprites_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init() { return initFirstFrame() && initRuns(); }

namespace {
// Sampler uniforms belong to the program, so setting them once after the build is enough. Units 0
// and 1 must match what beginDrawing() binds there.
void bindSamplers(const ShaderProgram& p) {
  p.use();
  glUniform1i(p.uniform("uFont"), 0);
  glUniform1i(p.uniform("uSprites"), 1);
}
}  // namespace

bool UiRenderer::initRuns() {
  if (runsReady_) return true;
  // The chain stops at the first program that fails, leaving runsReady_ false, so drawBatches()
  // goes on using combined_. Only the sprite and glyph programs read textures, hence the two
  // bindSamplers() calls below.
  if (!sprite_.build("ui sprites", ui_shader::kVertex, ui_shader::spriteFragment().c_str()) ||
      !glyph_.build("ui letters", ui_shader::kVertex, ui_shader::glyphFragment().c_str()) ||
      !inside_.build("ui insides", ui_shader::kVertex, ui_shader::kInsideFragment) ||
      !box_.build("ui small boxes", ui_shader::kVertex, ui_shader::boxFragment().c_str()) ||
      !edge_.build("ui box edges", ui_shader::kVertex, ui_shader::edgeFragment().c_str()))
    return false;
  bindSamplers(sprite_);
  bindSamplers(glyph_);
  runsReady_ = true;
  return true;
}

bool UiRenderer::initFirstFrame() {
  if (!combined_.build("ui first frames", ui_shader::kVertex, ui_shader::combinedFragment().c_str())) return false;
  bindSamplers(combined_);
  font_.load();  // without fonts the UI still draws its pictures

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  // The stream buffer has to be bound before the attributes are described, because
  // glVertexAttribPointer records the array buffer bound at that moment. The locations below match
  // the layout numbers in kVertex.
  vertices_.bind();
  const GLsizei stride = sizeof(UiVertex);
  const auto attr = [&](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(UiVertex, position));
  attr(1, 2, offsetof(UiVertex, uv));
  attr(2, 4, offsetof(UiVertex, color));
  attr(3, 4, offsetof(UiVertex, shape));
  attr(4, 1, offsetof(UiVertex, shade));
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    // Each quad's four corners become two triangles, 0-1-2 and 0-2-3. The last of the 16384 quads
    // starts at 65532 and ends at 65535, the largest 16-bit index, so kMaxQuads cannot grow
    // without wider indices.
    const auto b = static_cast<uint16_t>(q * 4);
    indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
  }
  // Bound while vao_ is still bound, so the vertex array remembers the index buffer and binding
  // vao_ is enough before a draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  const bool hasFont = font_.loaded() && font_.width() > 0 && font_.height() > 0;
  // Without a font, a single zero texel keeps the texture valid; the glyph shader reads it as far
  // outside a letter and gives alpha 0.
  const uint8_t blank = 0;
  texture_ = texture2d(GL_R8, hasFont ? font_.width() : 1, hasFont ? font_.height() : 1, GL_RED, GL_UNSIGNED_BYTE,
                       hasFont ? font_.pixels().data() : &blank);
  // Half floats: distances keep their sub-pixel precision at any size a sprite is drawn.
  const SpriteAtlas atlas = bakeSpriteAtlas();
  sprites_ = texture2d(GL_RGBA16F, atlas.width, atlas.height, GL_RGBA, GL_FLOAT, atlas.rgba.data());
  return true;
}

bool UiRenderer::buildFlat() {
  return flat_.id() || flat_.build("ui flat", ui_shader::kVertex, ui_shader::kFlatFragment);
}

bool UiRenderer::setFlatShading(bool on) {
  // When the program cannot be built, the mode stays as it was. Turning it off needs no program.
  if (on && !buildFlat()) return false;
  flatOn_ = on;
  return true;
}

bool UiRenderer::setOutlineOnly(Outline outline) {
  if (outline != Outline::Off && !buildFlat()) return false;
  outline_ = outline;
  outlineVertices_.reserve(builder_.vertices().capacity());
  return true;
}

void UiRenderer::drawOutline(const std::vector<UiVertex>& v) {
  outlineVertices_.clear();
  for (const UiDrawn& d : builder_.drawn()) {
    if (d.quads == 0) continue;
    const auto* first = v.data() + d.firstQuad * 4;
    if (d.sprite == Sprite::Glyph) {
      if (outline_ == Outline::ImagesAndTexts) outlineVertices_.insert(outlineVertices_.end(), first, first + d.quads * 4);
      continue;
    }
    // The bounds start inside out, so the first corner replaces both, and the loop then widens
    // them to the whole image.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto* c = first; c != first + d.quads * 4; ++c) {
      lo = glm::min(lo, c->position);
      hi = glm::max(hi, c->position);
    }
    UiVertex corner = *first;
    // The corners go round the rectangle, as the shared index pattern expects. Only position
    // changes: colour comes from the image's first corner, and the flat shader ignores the rest.
    for (const Vec2 p : {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)}) {
      corner.position = p;
      outlineVertices_.push_back(corner);
    }
  }
  vertices_.fill(outlineVertices_.data(), outlineVertices_.size() * sizeof(UiVertex));
  flat_.use();
  glEnable(GL_BLEND);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(outlineVertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
}

void UiRenderer::prepare(Engine& engine, int width, int height) {
  UiSystem* ui = engine.system<UiSystem>();
  prepared_ = ui && width > 0 && height > 0;
  if (!prepared_) return;
  // The layout follows the window even on a frame the engine did not run (a resize).
  ui->layoutIfOutdated();
  builder_.build(*ui, Vec2(width, height));
  // At this darkness and more the scene is a backdrop's: a frame of a still one can stand for the rest.
  constexpr float kStillUnder = 0.5f;
  const float veil = builder_.veilAlpha();
  // Exact equality is meant: the veil must not have changed since the last prepared frame. Alphas
  // of 0.4, 0.6 and 0.6 on successive frames give false, false and true.
  steadyVeil_ = veil >= kStillUnder && veil == lastVeil_;
  lastVeil_ = veil;
}

void UiRenderer::drawPrepared(int width, int height, size_t from, size_t to) {
  const auto& v = builder_.vertices();
  if (!prepared_ || v.empty()) return;
  to = std::min(to, builder_.quadCount());
  // Reaching the last quad ends the frame, even when the range turns out empty, so a further call
  // draws nothing until prepare() runs again. An earlier part leaves prepared_ set for the rest.
  if (to == builder_.quadCount()) prepared_ = false;
  if (from >= to) return;
  beginDrawing(width, height);
  if (outline_ != Outline::Off) {
    drawOutline(v);
  } else {
    vertices_.fill(v.data(), v.size() * sizeof(UiVertex));
    drawBatches(width, height, from, to);
  }
  endDrawing();
}

void UiRenderer::beginDrawing(int width, int height) {
  for (const ShaderProgram* p : {&sprite_, &glyph_, &inside_, &box_, &edge_, &combined_, &flat_}) {
    // Programs not built yet have no id and are skipped. The others each need the size, as
    // uniforms are kept per program.
    if (!p->id()) continue;
    p->use();
    glUniform2f(p->uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sprites_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The shaders output colour already multiplied by alpha, so the source factor is one;
  // GL_SRC_ALPHA would apply alpha twice and darken smoothed edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Depth testing and face culling stay off and the blend function stays set: whatever draws next
// must set those it needs. Blending has to be off here, because drawBatches() starts from that
// assumption.
void UiRenderer::endDrawing() {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

bool UiRenderer::warmUp(int part) {
  if (!runsReady_ || part < 0 || part >= kWarmUpParts) return false;
  const auto run = static_cast<UiRun>(part);
  // All four corners share one point, so the triangles have no area and leave the framebuffer's
  // pixels as they were; the draw call is still made with the run's program and blending.
  const UiVertex corner{Vec2(0, 0), Vec2(0, 0), Vec4(1, 1, 1, 1), Vec4(1, 1, 0.5f, 1), 1};
  const UiVertex quad[4] = {corner, corner, corner, corner};
  beginDrawing(1, 1);
  vertices_.fill(quad, sizeof quad);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  if (run == UiRun::Opaque) glDisable(GL_BLEND);
  else glEnable(GL_BLEND);
  programFor(run)->use();
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  endDrawing();
  return true;
}

// Opaque and Inside share a program and differ only in blending, which the caller sets.
const ShaderProgram* UiRenderer::programFor(UiRun run) const {
  switch (run) {
    case UiRun::Opaque:
    case UiRun::Inside: return &inside_;
    case UiRun::Glyphs: return &glyph_;
    case UiRun::Box: return &box_;
    case UiRun::Edges: return &edge_;
    case UiRun::Sprites: break;
  }
  return &sprite_;
}

void UiRenderer::drawBatches(int width, int height, size_t from, size_t to) {
  const ShaderProgram* used = nullptr;
  // Mirrors GL_BLEND, which must be off on entry; a first opaque batch makes no GL call at all.
  bool blending = false;
  const Rect whole{Vec2(0, 0), Vec2(width, height)};
  for (UiBatch b : builder_.batches()) {
    // The part of the run within [from, to).
    const size_t first = std::max(b.firstQuad, from), end = std::min(b.firstQuad + b.quads, to);
    if (end <= first) continue;
    b.firstQuad = first;
    b.quads = end - first;
    const Rect c = b.clip.intersect(whole);
    if (c.size.x <= 0 || c.size.y <= 0) continue;
    if (sameRect(c, whole)) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      // GL's scissor box counts rows from the bottom.
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that partly covered pixels are kept. In a window 720 high, a clip from
      // y 100 to 150.5 gives y1 = 151, so the box starts at row 569 and is 51 high.
      const auto x0 = static_cast<GLint>(std::floor(c.min.x));
      const auto y1 = static_cast<GLint>(std::ceil(c.max().y));
      glScissor(x0, height - y1, static_cast<GLsizei>(std::ceil(c.max().x)) - x0,
                y1 - static_cast<GLint>(std::floor(c.min.y)));
    }
    // Until the runs' own programs are built, one program draws them all, blended (an opaque
    // colour blends to itself), so that the driver makes one variant of one shader.
    const bool opaque = b.run == UiRun::Opaque && (runsReady_ || flatOn_);
    // Equal values mean GL is in the opposite state to the one this batch needs, so it is switched
    // only then.
    if (blending == opaque) {
      if (opaque) glDisable(GL_BLEND);
      else glEnable(GL_BLEND);
      blending = !opaque;
    }
    const ShaderProgram* program =
        flatOn_       ? &flat_
        : !runsReady_ ? &combined_
                      : programFor(b.run);
    if (program != used) program->use();
    used = program;
    // The last argument is a byte offset into the index buffer: quad 15 starts at 15 * 6 * 2 =
    // 180. The indices there already point at that quad's vertices, so the vertex buffer needs no
    // offset.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(uint16_t)));
  }
}

}  // namespace pl
