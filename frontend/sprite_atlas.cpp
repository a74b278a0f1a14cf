/*
 * Bakes a set of icons into one float texture, each texel holding a colour and a signed distance
 * to the icon's outline instead of coverage. Small distance functions describe the shapes, icon()
 * picks and colours one, and bakeSpriteAtlas() samples it at every texel centre of its cell. An
 * icon's position in kIcons is its cell number, shared by the baking and by iconCell()'s lookup,
 * so the two agree only while both use that table.
 */
#include "frontend/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

constexpr int kCell = 64;     // texels along a cell's side
constexpr int kColumns = 8;
// A shape reaching ±1 keeps 0.15 / 2.3 * 64, about 4 texels, between itself and the next cell, so
// filtering at its edge does not pick up a neighbour.
constexpr float kIconUnits = 1.15f;  // an icon's cell spans ±this: its square and a margin

constexpr Sprite kIcons[] = {Sprite::Circle, Sprite::Ring,  Sprite::Star,  Sprite::Coin,     Sprite::Gem,
                             Sprite::Key,    Sprite::Lock,  Sprite::Heart, Sprite::Check,    Sprite::Cross,
                             Sprite::Arrow,  Sprite::Triangle, Sprite::Play};
constexpr int kCells = static_cast<int>(std::size(kIcons));
// Rounds up: 13 icons in 8 columns need 2 rows, a texture of 512×128.
constexpr int kRows = (kCells + kColumns - 1) / kColumns;

// --- distances, in units, negative inside --------------------------------------------------

float box(Vec2 p, Vec2 b) {
  const Vec2 d = glm::abs(p) - b;
  // The first term counts only outside the box, the second only inside: with b = (1, 1), the point
  // (2, 0) gives 1 and the centre gives -1.
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}
// The box is shrunk by r and its outline pushed out again, so the outer size stays b and only the
// corners round off.
float roundBox(Vec2 p, Vec2 b, float r) { return box(p, b - Vec2(r)) - r; }
float segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  // Clamping the projection makes the ends round; a and b must differ, or this divides by zero.
  return glm::length(pa - ba * std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f));
}
float sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }

// Mirrors p across the star's axes until one edge stands for all ten, then measures to that edge.
// The tips lie at radius r and the inner corners at r * rf; the cross product's sign tells inside
// from outside.
float star5(Vec2 p, float r, float rf) {
  const Vec2 k1(0.809016994375f, -0.587785252292f);
  const Vec2 k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const Vec2 ba = rf * Vec2(-k1.y, k1.x) - Vec2(0, 1);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
  return glm::length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// The origin is the centroid, so the base lies at y = -r/√3 and the apex at 2r/√3; icons that
// should look centred have to shift it.
float triangle(Vec2 p, float r) {  // equilateral, apex up, r = half a side
  const float k = std::sqrt(3.0f);
  p.x = std::abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0) p = Vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0f;
  p.x -= std::clamp(p.x, -2.0f * r, 0.0f);
  return -glm::length(p) * sign(p.y);
}

float heart(Vec2 p) {  // unit size, bottom tip at (0, 0)
  p.x = std::abs(p.x);
  // Above this diagonal the nearest outline is the round lobe; below it, either the notch at (0,
  // 1) or the straight side running up from the tip.
  if (p.y + p.x > 1.0f) return glm::length(p - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
  const Vec2 m = p - 0.5f * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(glm::dot(p - Vec2(0, 1), p - Vec2(0, 1)), glm::dot(m, m))) * sign(p.x - p.y);
}

struct Texel {
  Vec3 rgb{1, 1, 1};
  float d = 0;
};

// An icon at q (its square spans ±1, y up). Colours are worked out everywhere, inside or not,
// so that the texture's smoothing at the edge blends the icon's own colours only.
Texel icon(Sprite s, Vec2 q) {
  Texel t;
  switch (s) {
    case Sprite::Circle: t.d = glm::length(q) - 1; break;
    case Sprite::Ring: t.d = std::abs(glm::length(q) - 0.85f) - 0.15f; break;
    case Sprite::Star: t.d = star5(q, 1.0f, 0.45f); break;
    case Sprite::Coin: {
      const float r = glm::length(q);
      t.d = r - 1;
      const Vec3 gold(1.0f, 0.8f, 0.2f);
      t.rgb = r > 0.82f ? Vec3(0.85f, 0.58f, 0.08f) : (std::abs(r - 0.6f) < 0.07f ? Vec3(0.9f, 0.65f, 0.1f) : gold);
      const float glow = std::clamp((0.5f - glm::length(q - Vec2(-0.35f, 0.35f))) / 0.5f, 0.0f, 1.0f);
      // A smoothstep highlight towards the upper left adds up to 0.25, so red goes above 1 here;
      // the float texels hold it unclamped.
      t.rgb += Vec3(0.25f * glow * glow * (3 - 2 * glow));
      break;
    }
    case Sprite::Gem: {
      // A cut gem: a flat crown over a pointed pavilion, as the edges of a convex outline.
      const Vec2 a(std::abs(q.x), q.y);
      const float top = a.y - 0.55f;
      const float crown = ((a.x - 0.6f) + (a.y - 0.55f)) * 0.7071f;
      // The line from (0.95, 0.2) to the tip at (0, -0.9); dividing by its normal's length, √(1.1²
      // + 0.95²), keeps the result in icon units.
      const float pavilion = (1.1f * (a.x - 0.95f) - 0.95f * (a.y - 0.2f)) / 1.4535f;
      t.d = std::max(top, std::max(crown, pavilion));
      const float facet = q.y > 0.2f ? (std::abs(q.x) < 0.35f ? 1.15f : 0.95f) : (q.x < 0 ? 0.8f : 1.0f);
      t.rgb = Vec3(0.35f, 0.85f, 1.0f) * facet;
      break;
    }
    case Sprite::Key: {
      const float ring = std::abs(glm::length(q - Vec2(-0.55f, 0)) - 0.3f) - 0.14f;
      const float shaft = box(q - Vec2(0.25f, 0), Vec2(0.55f, 0.1f));
      const float teeth =
          std::min(box(q - Vec2(0.62f, -0.2f), Vec2(0.08f, 0.14f)), box(q - Vec2(0.38f, -0.17f), Vec2(0.06f, 0.1f)));
      t.d = std::min(ring, std::min(shaft, teeth));
      t.rgb = Vec3(1.0f, 0.78f, 0.2f);
      break;
    }
    case Sprite::Lock: {
      const float body = roundBox(q - Vec2(0, -0.3f), Vec2(0.7f, 0.55f), 0.12f);
      // A ring cut off below y = 0.2; the body's top is at 0.25, so the legs end inside it and
      // leave no gap.
      const float shackle = std::max(std::abs(glm::length(q - Vec2(0, 0.25f)) - 0.42f) - 0.1f, -q.y + 0.2f);
      t.d = std::min(body, shackle);
      t.rgb = body < shackle ? Vec3(1.0f, 0.75f, 0.15f) : Vec3(0.72f, 0.74f, 0.78f);
      // The keyhole is only painted: the distance is untouched, so it stays opaque.
      if (body < 0 && glm::length(q - Vec2(0, -0.25f)) < 0.12f) t.rgb = Vec3(0.35f, 0.25f, 0.05f);
      break;
    }
    case Sprite::Heart:
      // Scaling q puts the tip at y = -1 and the lobes' tops near +1; dividing by the same 0.55
      // turns the distance back into icon units.
      t.d = heart(q * 0.55f + Vec2(0, 0.55f)) / 0.55f;
      t.rgb = Vec3(1.0f, 0.25f, 0.3f);
      break;
    case Sprite::Check:
      t.d = std::min(segment(q, Vec2(-0.7f, 0), Vec2(-0.2f, -0.5f)), segment(q, Vec2(-0.2f, -0.5f), Vec2(0.75f, 0.55f))) -
            0.16f;
      break;
    case Sprite::Cross:
      t.d = std::min(segment(q, Vec2(-0.65f, -0.65f), Vec2(0.65f, 0.65f)),
                     segment(q, Vec2(-0.65f, 0.65f), Vec2(0.65f, -0.65f))) -
            0.16f;
      break;
    case Sprite::Arrow:
      // Swapping x and y turns the upward triangle to point right, as for Play.
      t.d = std::min(segment(q, Vec2(-0.8f, 0), Vec2(0.3f, 0)) - 0.16f, triangle(Vec2(q.y, q.x - 0.3f), 0.5f));
      break;
    // The shift of 0.274 centres the height: base and apex come to about -0.82 and +0.82.
    case Sprite::Triangle: t.d = triangle(q + Vec2(0, 0.274f), 0.95f); break;
    case Sprite::Play: t.d = triangle(Vec2(q.y, q.x + 0.25f), 0.85f); break;
    default: t.d = box(q, Vec2(1)); break;
  }
  return t;
}

int iconIndex(Sprite s) {
  for (size_t i = 0; i < std::size(kIcons); ++i)
    if (kIcons[i] == s) return static_cast<int>(i);
  return -1;
}

SpriteCell cellAt(int index, float lo, float hi) {
  const float w = kColumns * kCell, h = kRows * kCell;
  const int col = index % kColumns, row = index / kColumns;
  SpriteCell c;
  // Cell 11 is column 3 of row 1, so its uv runs from (0.375, 0.5) to (0.5, 1).
  c.uvMin = Vec2(col * kCell / w, row * kCell / h);
  c.uvMax = Vec2((col + 1) * kCell / w, (row + 1) * kCell / h);
  c.lo = lo;
  c.hi = hi;
  return c;
}

}  // namespace

bool isIconSprite(Sprite s) { return iconIndex(s) >= 0; }

// A sprite without an icon gets cell 0, the circle, so callers that must tell them apart ask
// isIconSprite() first.
SpriteCell iconCell(Sprite s) { return cellAt(std::max(iconIndex(s), 0), -kIconUnits, kIconUnits); }

// Distance to a quarter circle of radius 1 that continues as straight edges where either
// coordinate is negative: (0.6, 0.8) and (-3, 1) both give 0.
float cornerDistance(Vec2 uv) { return glm::length(glm::max(uv, Vec2(0))) + std::min(std::max(uv.x, uv.y), 0.0f) - 1.0f; }

SpriteAtlas bakeSpriteAtlas() {
  SpriteAtlas a;
  a.width = kColumns * kCell;
  a.height = kRows * kCell;
  // Cells after the last icon keep these zeros.
  a.rgba.assign(static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 4, 0.0f);
  const auto put = [&](int cell, int x, int y, const Texel& t) {
    const size_t px = static_cast<size_t>((cell / kColumns) * kCell + y) * static_cast<size_t>(a.width) +
                      static_cast<size_t>((cell % kColumns) * kCell + x);
    a.rgba[px * 4 + 0] = t.rgb.x;
    a.rgba[px * 4 + 1] = t.rgb.y;
    a.rgba[px * 4 + 2] = t.rgb.z;
    a.rgba[px * 4 + 3] = t.d;
  };
  const auto unitAt = [](int i, float lo, float hi) { return lo + (static_cast<float>(i) + 0.5f) * (hi - lo) / kCell; };
  for (size_t i = 0; i < std::size(kIcons); ++i)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Row 0 is the top of the cell while icons have y up, hence the minus: the first texel
        // samples about (-1.13, 1.13).
        const Vec2 q(unitAt(x, -kIconUnits, kIconUnits), -unitAt(y, -kIconUnits, kIconUnits));
        put(static_cast<int>(i), x, y, icon(kIcons[i], q));
      }
  return a;
}

}  // namespace pl
