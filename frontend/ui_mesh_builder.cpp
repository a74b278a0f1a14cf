// The UI's quads for a frame. Icons come from the baked atlas, over their centred square;
// boxes (plain, rounded, panel, pill, shadow) as nine slices of a rounded corner, cut where the
// corner's radius ends, so the corners keep their radius in pixels at any size. Fill amounts cut the geometry itself, so no pixel is worked out only to be thrown away.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/sprite_atlas.h"
#include "frontend/ui_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl {

namespace {

constexpr float kPressedShrink = 0.04f;  // a held button gives way under the finger
constexpr float kNoRim = -1e6f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kEdge = 0.5f;  // edges are smoothed over one pixel: half of it each side
// How far inside the smoothed edge and the rim a box's flat inside starts: the filtered atlas's
// distance may be a little off the exact one, and a pixel drawn flat must be one the sprite
// shader would have drawn at the colour's full alpha in the fill's shade.
constexpr float kInsideMargin = 0.5f;
constexpr float kInsideSlack = 1e-3f;  // a cell cut exactly at the margin is inside, rounding aside
// Up to this many pixels a plain box is one quad worked out per pixel: past it, the flat inside
// drawn apart (unblended when opaque) saves more than the box's few extra cells cost.
constexpr float kSmallBoxArea = 96.0f * 96.0f;

// A box's cells carry the place in its corner's units as they are: its edge shader works the
// corner's distance out there.
constexpr SpriteCell kCornerUnits{Vec2(0, 0), Vec2(1, 1), 0, 1};

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of the convex polygon `in` where keep(p) >= 0 (linear in p).
template <class F>
void clipPolygon(const std::vector<Vec2>& in, std::vector<Vec2>& out, F keep) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % in.size()];
    const float fa = keep(a), fb = keep(b);
    if (fa >= 0) out.push_back(a);
    if ((fa >= 0) != (fb >= 0)) out.push_back(a + (b - a) * (fa / (fa - fb)));
  }
}

// How a box shape looks: its corner radius and inset in pixels, its rim, its edge's softness.
struct BoxLook {
  float radius = kEdge, inset = 0;
  float rim = kNoRim, rimShade = 1, gradient = 0;  // gradient: how much darker the bottom is
  float soft = kEdge;                              // negative: a smooth blur that wide
};

BoxLook boxLook(Sprite sprite, Vec2 size) {
  const float s = std::min(size.x, size.y) * 0.5f;
  BoxLook b;
  switch (sprite) {
    case Sprite::Rounded: b.radius = std::min(s * 0.5f, std::max(s * 0.3f, 6.0f)); break;
    case Sprite::Panel:
      b.radius = std::min(s * 0.5f, std::max(s * 0.12f, 12.0f));
      b.rim = std::max(2.0f, s * 0.03f);
      b.rimShade = 0.78f;
      b.gradient = 0.06f;
      break;
    case Sprite::Pill: b.radius = s; break;
    case Sprite::Shadow: {
      const float r = s * 0.5f;  // a rounded box inset by r, blurred over r each side
      b.radius = r * 0.5f;
      b.inset = r;
      b.soft = -r;
      break;
    }
    default: break;  // a plain rectangle: a corner too small to see keeps its edges smooth
  }
  b.radius = std::max(b.radius, kEdge);
  return b;
}

}  // namespace

void UiMeshBuilder::startBatch(const Rect& clip, UiRun run) {
  if (!batches_.empty() && sameRect(batches_.back().clip, clip) && batches_.back().run == run) return;
  if (!batches_.empty() && batches_.back().quads == 0) {
    batches_.back().clip = clip;
    batches_.back().run = run;
    return;
  }
  batches_.push_back(UiBatch{quadCount(), 0, clip, run});
}

void UiMeshBuilder::clipTo(const Rect& clip) { startBatch(clip, batches_.empty() ? UiRun::Sprites : batches_.back().run); }

void UiMeshBuilder::quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  if (quadCount() >= UiRenderer::kMaxQuads) return;
  if (batches_.empty()) batches_.push_back(UiBatch{0, 0, Rect{Vec2(-1e9f), Vec2(2e9f)}, UiRun::Sprites});
  vertices_.insert(vertices_.end(), {a, b, c, d});
  ++batches_.back().quads;
}

void UiMeshBuilder::polygon(const std::vector<Vec2>& points, const Piece& piece) {
  if (points.size() < 3) return;
  corners_.clear();
  for (const Vec2& p : points) {
    const Vec2 t = (p - piece.area.min) / piece.area.size;
    const Vec2 units = piece.unitsMin + t * (piece.unitsMax - piece.unitsMin);
    // A vertical gradient darkens the fill towards the bottom; the rim keeps its own shade.
    const float y = std::clamp((p.y - piece.whole.min.y) / piece.whole.size.y, 0.0f, 1.0f);
    corners_.push_back(UiVertex{p, piece.cell.uv(units), piece.color, piece.shape, 1.0f - piece.gradient * y});
  }
  if (corners_.size() == 4) {
    quad(corners_[0], corners_[1], corners_[2], corners_[3]);
    return;
  }
  // A fan from the first corner, two triangles to a quad (the last may be a lone triangle).
  for (size_t i = 1; i + 1 < corners_.size(); i += 2) {
    const UiVertex& last = i + 2 < corners_.size() ? corners_[i + 2] : corners_[i + 1];
    quad(corners_[0], corners_[i], corners_[i + 1], last);
  }
}

void UiMeshBuilder::piece(const Piece& p, FillMethod fill, float amount) {
  if (p.area.size.x <= 0 || p.area.size.y <= 0) return;
  const Vec2 lo = p.area.min, hi = p.area.max();
  shapeA_.assign({lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)});
  const Rect& r = p.whole;
  switch (fill) {
    case FillMethod::None: polygon(shapeA_, p); return;
    case FillMethod::Horizontal: {  // the left part
      const float edge = r.min.x + amount * r.size.x;
      clipPolygon(shapeA_, shapeB_, [&](Vec2 q) { return edge - q.x; });
      polygon(shapeB_, p);
      return;
    }
    case FillMethod::Vertical: {  // the bottom part
      const float edge = r.max().y - amount * r.size.y;
      clipPolygon(shapeA_, shapeB_, [&](Vec2 q) { return q.y - edge; });
      polygon(shapeB_, p);
      return;
    }
    case FillMethod::Radial360: {  // a sector from the top, clockwise
      if (amount >= 1) {
        polygon(shapeA_, p);
        return;
      }
      const Vec2 c = r.center();
      const auto ray = [](float a) { return Vec2(std::sin(a), -std::cos(a)); };  // y down
      const float end = amount * kTwoPi;
      // In wedges of at most half a turn, each the meeting of two half-planes.
      for (float from = 0; from < end; from += kTwoPi / 2) {
        const float to = std::min(end, from + kTwoPi / 2);
        const Vec2 d0 = ray(from), d1 = ray(to);
        clipPolygon(shapeA_, shapeB_, [&](Vec2 q) { return cross(d0, q - c); });
        clipPolygon(shapeB_, shapeC_, [&](Vec2 q) { return cross(q - c, d1); });
        polygon(shapeC_, p);
      }
      return;
    }
  }
}

void UiMeshBuilder::addIcon(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount) {
  // The largest centred square, a pixel wider each side for the smoothed edge, within the rect.
  const float s = std::min(r.size.x, r.size.y) * 0.5f;
  const Vec2 c = r.center();
  const Vec2 lo = glm::max(c - Vec2(s + 1), r.min), hi = glm::min(c + Vec2(s + 1), r.max());
  Piece p;
  p.whole = r;
  p.area = Rect{lo, hi - lo};
  p.unitsMin = (lo - c) / s;
  p.unitsMax = (hi - c) / s;
  p.cell = iconCell(sprite);
  p.color = color;
  p.shape = Vec4(s, kNoRim, kEdge, -1);  // an icon: its colours come from the atlas
  piece(p, fill, amount);
}

void UiMeshBuilder::addBox(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount,
                           Rect (&hides)[2]) {
  const BoxLook look = boxLook(sprite, r.size);
  const bool filled = fill == FillMethod::None || amount >= 1;
  Piece p;
  p.whole = r;
  p.cell = kCornerUnits;
  p.color = sprite == Sprite::Shadow ? Color(0, 0, 0, color.w * 0.5f) : color;
  p.gradient = look.gradient;
  const float rho = look.radius, c = look.inset + rho;
  p.shape = Vec4(rho, look.rim, look.soft, look.rimShade);
  // Past the smoothed edge (or the blur) and the rim, with a margin for the atlas's filtering,
  // a box is its flat colour in the fill's shade: drawn there without reading the atlas, and
  // without blending when its colour is of full alpha.
  const bool opaque = p.color.w >= 1;
  const float deep = std::max(std::abs(look.soft), look.rim) + kInsideMargin;
  // Along each axis: the corner column (from the edge to where the corner's influence ends,
  // a radius inside its centre), the middle, and the far corner column; each corner column cut
  // again where the edge's smoothing and rim end.
  float edges[2][6], units[2][6];
  for (int k = 0; k < 2; ++k) {
    const float half = r.size[k] * 0.5f, cut = std::min(c + rho, half);
    const float lo = r.min[k], hi = lo + r.size[k];
    const float outer = c / rho, inner = (c - cut) / rho;
    const float rim = std::min(deep, cut), between = outer + (inner - outer) * (rim / cut);
    const float e[6] = {lo, lo + rim, lo + cut, hi - cut, hi - rim, hi};
    const float u[6] = {outer, between, inner, inner, between, outer};
    std::copy(e, e + 6, edges[k]);
    std::copy(u, u + 6, units[k]);
  }
  // The cells wholly past `deep` first, then the rest (the cells of one box never overlap, so
  // their order among themselves does not show). The corner's distance is convex, so a cell is
  // wholly inside when its four corners are.
  const auto cellInside = [&](int i, int j) {
    float farthest = -1e9f;
    for (const float u : {units[0][i], units[0][i + 1]})
      for (const float v : {units[1][j], units[1][j + 1]}) farthest = std::max(farthest, cornerDistance(Vec2(u, v)) * rho);
    return farthest <= -deep + kInsideSlack;
  };
  const Rect clip = batches_.empty() ? Rect{Vec2(-1e9f), Vec2(2e9f)} : batches_.back().clip;
  if (opaque && sprite != Sprite::Shadow && filled) {
    // Opaque past the smoothed edge (with the filtering's margin) along the straight sides, and
    // past the corners' reach along the other axis.
    const float m = kEdge + kInsideMargin, reach = look.radius;
    const auto inset = [&](float x, float y) {
      const Rect in{r.min + Vec2(x, y), r.size - Vec2(2 * x, 2 * y)};
      return in.size.x > 0 && in.size.y > 0 ? in.intersect(clip) : Rect{};
    };
    hides[0] = inset(m, reach);
    hides[1] = inset(reach, m);
  }
  // A small plain box: one quad, its edge worked out by its own shader.
  if (look.rim == kNoRim && look.gradient == 0 && look.soft > 0 && look.inset == 0 && filled &&
      r.size.x * r.size.y <= kSmallBoxArea) {
    startBatch(clip, UiRun::Box);
    const Vec4 shape(-look.radius, look.soft, r.size.x, r.size.y);
    const Vec2 lo = r.min, hi = r.max();
    quad(UiVertex{lo, Vec2(0, 0), p.color, shape, 1}, UiVertex{Vec2(hi.x, lo.y), Vec2(r.size.x, 0), p.color, shape, 1},
         UiVertex{hi, r.size, p.color, shape, 1}, UiVertex{Vec2(lo.x, hi.y), Vec2(0, r.size.y), p.color, shape, 1});
    return;
  }
  // The cells from column i0 to i1 and row j0 to j1 (ends excluded) as one piece: the units
  // run linearly across a corner column (its edge band and the rest), and stand still across
  // the middle, so within one of those the cells need not be apart.
  const auto emit = [&](int i0, int i1, int j0, int j1) {
    const Vec2 lo(edges[0][i0], edges[1][j0]), hi(edges[0][i1], edges[1][j1]);
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    p.unitsMin = Vec2(units[0][i0], units[1][j0]);
    p.unitsMax = Vec2(units[0][i1], units[1][j1]);
    p.area = Rect{lo, hi - lo};
    piece(p, fill, amount);
  };
  const auto cellEmpty = [&](int i, int j) {
    return edges[0][i + 1] <= edges[0][i] || edges[1][j + 1] <= edges[1][j];
  };
  constexpr int kGroups[3][2] = {{0, 2}, {2, 3}, {3, 5}};  // a corner column, the middle, the other
  for (const bool inside : {true, false}) {
    startBatch(clip, inside ? (opaque ? UiRun::Opaque : UiRun::Inside) : UiRun::Edges);
    for (const auto& gy : kGroups)
      for (const auto& gx : kGroups) {
        // A group whose cells are all of this pass is one piece; else its cells go one by one.
        bool whole = true;
        for (int j = gy[0]; j < gy[1]; ++j)
          for (int i = gx[0]; i < gx[1]; ++i) whole = whole && (cellEmpty(i, j) || cellInside(i, j) == inside);
        if (whole) {
          emit(gx[0], gx[1], gy[0], gy[1]);
          continue;
        }
        for (int j = gy[0]; j < gy[1]; ++j)
          for (int i = gx[0]; i < gx[1]; ++i)
            if (!cellEmpty(i, j) && cellInside(i, j) == inside) emit(i, i + 1, j, j + 1);
      }
  }
}

void UiMeshBuilder::addSprite(const Rect& r, Sprite sprite, const Color& color, FillMethod fill, float amount) {
  if (color.w <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
  if (fill != FillMethod::None && amount <= 0) return;
  if (!batches_.empty()) startBatch(batches_.back().clip, UiRun::Sprites);
  const size_t first = quadCount();
  UiDrawn d{sprite, first, 0};
  if (isIconSprite(sprite)) {
    addIcon(r, sprite, color, fill, amount);
  } else {
    // A flat rectangle's side on the screen's edge runs past it: the smoothing of an edge is
    // for edges inside the picture, and a full-screen card must not let the scene show
    // through round its border.
    Rect shown = r;
    if (sprite == Sprite::Rect && fill == FillMethod::None && screen_.x > 0) {
      Vec2 lo = r.min, hi = r.max();
      for (int k = 0; k < 2; ++k) {
        if (lo[k] <= kEdge && lo[k] > -kEdge * 4) lo[k] = -kEdge * 4;
        if (hi[k] >= screen_[k] - kEdge && hi[k] < screen_[k] + kEdge * 4) hi[k] = screen_[k] + kEdge * 4;
      }
      shown = Rect{lo, hi - lo};
    }
    addBox(shown, sprite, color, fill, amount, d.hides);
    const Rect clip = batches_.back().clip;
    d.veil = sprite == Sprite::Rect && fill == FillMethod::None && color.w < 1 && screen_.x > 0 &&
             shown.min.x <= 0 && shown.min.y <= 0 && shown.max().x >= screen_.x && shown.max().y >= screen_.y &&
             clip.min.x <= 0 && clip.min.y <= 0 && clip.max().x >= screen_.x && clip.max().y >= screen_.y;
  }
  d.quads = quadCount() - first;
  drawn_.push_back(d);
}

void UiMeshBuilder::addText(std::string_view text, const TextStyle& style, const Rect& box, const Color& color,
                            float squeeze) {
  if (color.w <= 0 || text.empty() || squeeze <= 0) return;
  glyphs_.clear();
  const float middle = box.min.x + box.size.x * 0.5f;
  if (squeeze < 1) {
    Rect own = box;
    own.size.x = box.size.x / squeeze;
    own.min.x = middle - own.size.x * 0.5f;
    font_.layout(text, style, own, glyphs_);
    for (GlyphQuad& g : glyphs_) {
      g.min.x = middle + (g.min.x - middle) * squeeze;
      g.max.x = middle + (g.max.x - middle) * squeeze;
    }
  } else {
    font_.layout(text, style, box, glyphs_);
  }
  if (glyphs_.empty()) return;
  startBatch(batches_.empty() ? Rect{Vec2(-1e9f), Vec2(2e9f)} : batches_.back().clip, UiRun::Glyphs);
  const size_t first = quadCount();
  const Vec4 glyph(0);  // no pixels per unit: a letter, read from the font's own atlas
  for (const GlyphQuad& g : glyphs_)
    quad(UiVertex{g.min, g.uvMin, color, glyph, 1}, UiVertex{Vec2(g.max.x, g.min.y), Vec2(g.uvMax.x, g.uvMin.y), color, glyph, 1},
         UiVertex{g.max, g.uvMax, color, glyph, 1}, UiVertex{Vec2(g.min.x, g.max.y), Vec2(g.uvMin.x, g.uvMax.y), color, glyph, 1});
  drawn_.push_back(UiDrawn{Sprite::Glyph, first, quadCount() - first});
}

void UiMeshBuilder::build(UiSystem& ui, Vec2 screen) {
  vertices_.clear();
  batches_.clear();
  drawn_.clear();
  hidesScreen_ = false;
  veilAlpha_ = 0;
  veilHole_ = Rect{};
  opaqueCover_ = Rect{};
  screen_ = screen;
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
      // Tweens of the element's scale grow its text too; a narrower than tall scale squeezes it.
      const Mat4 m = e.canvasMatrix();
      const float elementScale = glm::length(Vec3(m[1]));
      const float squeeze = elementScale > 0 ? glm::length(Vec3(m[0])) / elementScale : 1.0f;
      TextStyle style;
      style.size = t->fontSize * canvasScale * (std::isfinite(elementScale) ? elementScale : 1.0f);
      style.align = t->align;
      style.verticalAlign = t->verticalAlign;
      style.bold = t->bold;
      Color c = t->color;
      if (button && !button->interactable) c.w *= button->disabledColor.w;
      addText(t->text(), style, r, c, std::isfinite(squeeze) ? std::min(squeeze, 1.0f) : 1.0f);
    }
  }
  hidden_.assign(quadCount(), 0);
  mergeVeils();
  if (leaveOutHidden_) hideCovered(whole);
  dropHidden();
  if (leaveOutHidden_) cutVeil();
  screen_ = Vec2(0, 0);  // quads added by hand after a build are taken as they come
}

// --- what cannot be seen ------------------------------------------------------------------

// Dialogues stacked one over another each bring their dimmed backdrop: one is drawn, the top
// one, as dark as the darkest of them (so that a backdrop fading in over another does not
// lighten the screen first). What lies between them is dimmed once.
void UiMeshBuilder::mergeVeils() {
  size_t top = drawn_.size();
  for (size_t i = drawn_.size(); i-- > 0;)
    if (drawn_[i].veil && drawn_[i].quads > 0) {
      top = i;
      break;
    }
  if (top == drawn_.size()) return;
  UiVertex* topFirst = &vertices_[drawn_[top].firstQuad * 4];
  const Vec3 rgb(topFirst->color);
  float alpha = topFirst->color.w;
  for (size_t i = 0; i < top; ++i) {
    const UiDrawn& d = drawn_[i];
    if (!d.veil || d.quads == 0 || Vec3(vertices_[d.firstQuad * 4].color) != rgb) continue;
    alpha = std::max(alpha, vertices_[d.firstQuad * 4].color.w);
    std::fill(hidden_.begin() + static_cast<std::ptrdiff_t>(d.firstQuad),
              hidden_.begin() + static_cast<std::ptrdiff_t>(d.firstQuad + d.quads), 1);
  }
  for (UiVertex* v = topFirst; v != topFirst + drawn_[top].quads * 4; ++v) v->color.w = alpha;
  veil_ = top;
  veilAlpha_ = alpha;
}

namespace {
bool within(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
         inner.max().y <= outer.max().y;
}
}  // namespace

// From the top down: a quad that draws nothing inside its clip, or lies wholly where an image
// above it is opaque, is left out.
void UiMeshBuilder::hideCovered(const Rect& screen) {
  hiders_.clear();
  size_t b = batches_.size();
  for (size_t i = drawn_.size(); i-- > 0;) {
    const UiDrawn& d = drawn_[i];
    for (size_t q = d.firstQuad + d.quads; q-- > d.firstQuad;) {
      while (b > 0 && batches_[b - 1].firstQuad > q) --b;
      const UiVertex* c = &vertices_[q * 4];
      Vec2 lo = c[0].position, hi = lo;
      for (int k = 1; k < 4; ++k) {
        lo = glm::min(lo, c[k].position);
        hi = glm::max(hi, c[k].position);
      }
      const Rect shown = Rect{lo, hi - lo}.intersect(batches_[b - 1].clip);
      if (shown.size.x <= 0 || shown.size.y <= 0 ||
          std::any_of(hiders_.begin(), hiders_.end(), [&](const Rect& h) { return within(shown, h); }))
        hidden_[q] = 1;
    }
    if (veilAlpha_ > 0 && i == veil_)
      for (const Rect& h : hiders_)
        if (h.size.x * h.size.y > veilHole_.size.x * veilHole_.size.y) veilHole_ = h;
    for (const Rect& h : d.hides)
      if (h.size.x > 0 && h.size.y > 0 && hiders_.size() < hiders_.capacity()) {
        hiders_.push_back(h);
        hidesScreen_ = hidesScreen_ || within(screen, h);
        if (h.size.x * h.size.y > opaqueCover_.size.x * opaqueCover_.size.y) opaqueCover_ = h;
      }
  }
}

namespace {
// The corner of a quad of `c` (its corners from the top left, clockwise) at point p: its
// attributes run linearly across it.
UiVertex cornerAt(const UiVertex* c, Vec2 p) {
  const Vec2 t = (p - c[0].position) / (c[2].position - c[0].position);
  UiVertex v = c[0];
  v.position = p;
  v.uv = c[0].uv + t * (c[2].uv - c[0].uv);
  v.shade = c[0].shade + t.y * (c[3].shade - c[0].shade);
  return v;
}
}  // namespace

// The backdrop's quads go round the largest opaque part of what lies over them (a dialogue's
// card): there the backdrop's darkening would be painted over at once.
void UiMeshBuilder::cutVeil() {
  if (veilAlpha_ <= 0 || veilHole_.size.x <= 0 || veilHole_.size.y <= 0) return;
  UiDrawn& d = drawn_[veil_];
  const Rect h = veilHole_;
  for (size_t q = d.firstQuad + d.quads; q-- > d.firstQuad;) {
    const UiVertex* c = &vertices_[q * 4];
    const Vec2 lo = c[0].position, hi = c[2].position;
    const bool rect = c[1].position == Vec2(hi.x, lo.y) && c[3].position == Vec2(lo.x, hi.y);
    if (!rect || !(h.min.x > lo.x && h.min.y > lo.y && h.max().x < hi.x && h.max().y < hi.y)) continue;
    if (quadCount() + 3 > kUiMaxQuads) return;
    // Above the hole, below it, and either side of it.
    const Rect pieces[4] = {Rect{lo, Vec2(hi.x - lo.x, h.min.y - lo.y)},
                            Rect{Vec2(lo.x, h.max().y), Vec2(hi.x - lo.x, hi.y - h.max().y)},
                            Rect{Vec2(lo.x, h.min.y), Vec2(h.min.x - lo.x, h.size.y)},
                            Rect{Vec2(h.max().x, h.min.y), Vec2(hi.x - h.max().x, h.size.y)}};
    veilPieces_.clear();
    for (const Rect& r : pieces)
      for (const Vec2 p : {r.min, Vec2(r.max().x, r.min.y), r.max(), Vec2(r.min.x, r.max().y)})
        veilPieces_.push_back(cornerAt(c, p));
    const auto at = vertices_.begin() + static_cast<std::ptrdiff_t>(q * 4);
    std::copy_n(veilPieces_.begin(), 4, at);
    vertices_.insert(at + 4, veilPieces_.begin() + 4, veilPieces_.end());
    for (UiBatch& b : batches_) {
      if (b.firstQuad > q) b.firstQuad += 3;
      else if (b.firstQuad + b.quads > q) b.quads += 3;
    }
    for (UiDrawn& o : drawn_) {
      if (o.firstQuad > q) o.firstQuad += 3;
      else if (o.firstQuad + o.quads > q) o.quads += 3;
    }
  }
}

uint64_t UiMeshBuilder::signature(size_t quads) const {
  // FNV-1a over 64-bit words: the vertices, then the runs that draw them.
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, b + i, 8);
      h = (h ^ w) * 1099511628211ull;
    }
    for (size_t i = bytes & ~size_t{7}; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  quads = std::min(quads, quadCount());
  mix(vertices_.data(), quads * 4 * sizeof(UiVertex));
  for (const UiBatch& b : batches_) {
    if (b.firstQuad >= quads) break;
    const float parts[] = {static_cast<float>(b.firstQuad), static_cast<float>(b.quads), b.clip.min.x, b.clip.min.y,
                           b.clip.size.x, b.clip.size.y, static_cast<float>(b.run)};
    mix(parts, sizeof parts);
  }
  return h;
}

// Takes the hidden quads out, keeping the order of the rest; runs that meet once the quads
// between them are gone become one draw.
void UiMeshBuilder::dropHidden() {
  const size_t n = quadCount();
  kept_.resize(n + 1);
  uint32_t kept = 0;
  for (size_t q = 0; q < n; ++q) {
    kept_[q] = kept;
    if (hidden_[q]) continue;
    if (kept != q) std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(q * 4), 4,
                               vertices_.begin() + static_cast<std::ptrdiff_t>(kept) * 4);
    ++kept;
  }
  kept_[n] = kept;
  if (kept == n) return;
  vertices_.resize(static_cast<size_t>(kept) * 4);
  size_t out = 0;
  for (const UiBatch& b : batches_) {
    UiBatch nb{kept_[b.firstQuad], kept_[b.firstQuad + b.quads] - kept_[b.firstQuad], b.clip, b.run};
    if (nb.quads == 0) continue;
    if (out > 0 && batches_[out - 1].run == nb.run && sameRect(batches_[out - 1].clip, nb.clip)) {
      batches_[out - 1].quads += nb.quads;
      continue;
    }
    batches_[out++] = nb;
  }
  batches_.resize(out);
  for (UiDrawn& d : drawn_) {
    const size_t end = kept_[d.firstQuad + d.quads];
    d.firstQuad = kept_[d.firstQuad];
    d.quads = end - d.firstQuad;
  }
}

}  // namespace pl
