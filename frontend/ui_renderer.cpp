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
constexpr float kPressedShrink = 0.04f;  // a held button gives way under the finger
bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }
}  // namespace

// --- building ---------------------------------------------------------------------------

void UiMeshBuilder::clipTo(const Rect& clip) {
  if (!batches_.empty() && sameRect(batches_.back().clip, clip)) return;
  if (!batches_.empty() && batches_.back().quads == 0) {
    batches_.back().clip = clip;
    return;
  }
  batches_.push_back(UiBatch{quadCount(), 0, clip});
}

void UiMeshBuilder::quad(Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, const Color& color, Vec4 shape) {
  if (quadCount() >= UiRenderer::kMaxQuads) return;
  if (batches_.empty()) batches_.push_back(UiBatch{0, 0, Rect{Vec2(-1e9f), Vec2(2e9f)}});
  const Vec2 size = max - min;
  vertices_.push_back({min, uv0, color, shape, size});
  vertices_.push_back({Vec2(max.x, min.y), Vec2(uv1.x, uv0.y), color, shape, size});
  vertices_.push_back({max, uv1, color, shape, size});
  vertices_.push_back({Vec2(min.x, max.y), Vec2(uv0.x, uv1.y), color, shape, size});
  ++batches_.back().quads;
}

void UiMeshBuilder::addSprite(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount) {
  if (color.w <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
  if (fill != FillMethod::None && amount <= 0) return;
  const float method = fill == FillMethod::None ? 0.0f : static_cast<float>(fill);
  quad(r.min, r.max(), Vec2(0, 0), Vec2(1, 1), color, Vec4(static_cast<float>(sprite), method, amount, 0));
}

void UiMeshBuilder::addText(std::string_view text, const TextStyle& style, const Rect& box, const Color& color) {
  if (color.w <= 0 || text.empty()) return;
  glyphs_.clear();
  font_.layout(text, style, box, glyphs_);
  const Vec4 shape(static_cast<float>(Sprite::Glyph), 0, 0, 0);
  for (const GlyphQuad& g : glyphs_) quad(g.min, g.max, g.uvMin, g.uvMax, color, shape);
}

void UiMeshBuilder::build(UiSystem& ui, Vec2 screen) {
  vertices_.clear();
  batches_.clear();
  const Rect whole{Vec2(0, 0), screen};
  for (const UiDrawItem& item : ui.drawOrder()) {
    if (!item.element) continue;
    const UiElement& e = *item.element;
    const GameObject& g = e.gameObject();
    clipTo(item.clip.intersect(whole));
    const Rect r = e.screenRect();
    const Button* button = g.getComponent<Button>();
    if (button && !button->enabled()) button = nullptr;
    if (const Image* img = g.getComponent<Image>(); img && img->enabled()) {
      Color c = img->color;
      Rect shown = r;
      if (button) {
        c *= button->tint();
        if (button->pressed()) {
          shown.min += r.size * (kPressedShrink * 0.5f);
          shown.size *= 1.0f - kPressedShrink;
        }
      }
      addSprite(shown, spriteOf(img->sprite), c, img->fillMethod, img->fillAmount());
    }
    if (const Text* t = g.getComponent<Text>(); t && t->enabled() && !t->text().empty()) {
      const float canvasScale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
      // Tweens of the element's scale grow its text too.
      const float elementScale = glm::length(Vec3(e.canvasMatrix()[1]));
      TextStyle style;
      style.size = t->fontSize * canvasScale * (std::isfinite(elementScale) ? elementScale : 1.0f);
      style.align = t->align;
      style.verticalAlign = t->verticalAlign;
      style.bold = t->bold;
      Color c = t->color;
      if (button && !button->interactable) c.w *= button->disabledColor.w;
      addText(t->text(), style, r, c);
    }
  }
}

// --- drawing ----------------------------------------------------------------------------

UiRenderer::~UiRenderer() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init() {
  if (!program_.build("ui", ui_shader::kVertex, ui_shader::kFragment)) return false;
  screen_ = program_.uniform("uScreen");
  atlas_ = program_.uniform("uAtlas");
  font_.load();  // without fonts the UI still draws its pictures

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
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
  attr(4, 2, offsetof(UiVertex, size));
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    const auto b = static_cast<uint16_t>(q * 4);
    indices.insert(indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool hasFont = font_.loaded() && font_.width() > 0 && font_.height() > 0;
  const uint8_t blank = 0;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, hasFont ? font_.width() : 1, hasFont ? font_.height() : 1, 0, GL_RED,
               GL_UNSIGNED_BYTE, hasFont ? font_.pixels().data() : &blank);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

bool UiRenderer::setFlatShading(bool on) {
  if (on && !flat_.id() && !flat_.build("ui flat", ui_shader::kVertex, ui_shader::kFlatFragment)) return false;
  flatOn_ = on;
  return true;
}

void UiRenderer::draw(Engine& engine, int width, int height) {
  UiSystem* ui = engine.system<UiSystem>();
  if (!ui || width <= 0 || height <= 0) return;
  // The layout follows the window even on a frame the engine did not run (a resize).
  ui->layoutIfOutdated();
  builder_.build(*ui, Vec2(width, height));
  const auto& v = builder_.vertices();
  if (v.empty()) return;

  (flatOn_ ? flat_ : program_).use();
  glUniform2f(flatOn_ ? flat_.uniform("uScreen") : screen_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (!flatOn_) glUniform1i(atlas_, 0);
  glBindVertexArray(vao_);
  vertices_.fill(v.data(), v.size() * sizeof(UiVertex));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Rect whole{Vec2(0, 0), Vec2(width, height)};
  for (const UiBatch& b : builder_.batches()) {
    if (b.quads == 0) continue;
    const Rect c = b.clip.intersect(whole);
    if (c.size.x <= 0 || c.size.y <= 0) continue;
    if (sameRect(c, whole)) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      // GL's scissor box counts rows from the bottom.
      glEnable(GL_SCISSOR_TEST);
      const auto x0 = static_cast<GLint>(std::floor(c.min.x));
      const auto y1 = static_cast<GLint>(std::ceil(c.max().y));
      glScissor(x0, height - y1, static_cast<GLsizei>(std::ceil(c.max().x)) - x0,
                y1 - static_cast<GLint>(std::floor(c.min.y)));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(uint16_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace pl
