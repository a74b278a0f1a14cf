// The UI's quads follow the UI system's layout: sprites with their fill, tint and press,
// texts in their rectangles at the canvas's scale, clipping in batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "frontend/sprite_atlas.h"
#include "frontend/ui_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl::test {
namespace {

class UiMesh : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new FontAtlas();
    font->load();
  }
  static void TearDownTestSuite() { delete font; }
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
    engine.setScreenSize(540, 960);
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  void TearDown() override { log::setConsole(true); }

  GameObject& element(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    GameObject& g = engine.createObject(name, parent ? parent : &canvas->transform());
    g.addComponent<UiElement>(Vec2(0.5f, 0.5f), pos, size);
    return g;
  }
  void build() {
    engine.frame(1.0f / 60.0f);
    builder.build(ui, Vec2(engine.screenWidth(), engine.screenHeight()));
  }
  // What each image of `sprite` covers, as the rectangle round all its quads.
  std::vector<Rect> quads(Sprite sprite) const {
    std::vector<Rect> out;
    for (const UiDrawn& d : builder.drawn()) {
      if (d.sprite != sprite || d.quads == 0) continue;
      Vec2 lo(1e9f), hi(-1e9f);
      for (size_t v = d.firstQuad * 4; v < (d.firstQuad + d.quads) * 4; ++v) {
        lo = glm::min(lo, builder.vertices()[v].position);
        hi = glm::max(hi, builder.vertices()[v].position);
      }
      out.push_back(Rect{lo, hi - lo});
    }
    return out;
  }
  std::vector<Rect> glyphQuads() const {
    std::vector<Rect> out;
    const auto& v = builder.vertices();
    for (const UiDrawn& d : builder.drawn())
      if (d.sprite == Sprite::Glyph)
        for (size_t q = d.firstQuad; q < d.firstQuad + d.quads; ++q)
          out.push_back(Rect{v[q * 4].position, v[q * 4 + 2].position - v[q * 4].position});
    return out;
  }
  const UiVertex* firstOf(Sprite sprite) const {
    for (const UiDrawn& d : builder.drawn())
      if (d.sprite == sprite && d.quads > 0) return &builder.vertices()[d.firstQuad * 4];
    return nullptr;
  }
  size_t quadsOf(const char* name) const {
    size_t n = 0;
    for (const UiDrawn& d : builder.drawn()) n += d.sprite == spriteOf(name) ? d.quads : 0;
    return n;
  }

  static inline FontAtlas* font = nullptr;
  Engine engine;
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  UiMeshBuilder builder{*font};
  GameObject* canvas = nullptr;
};

TEST_F(UiMesh, ImagesDrawTheirSpriteFillAndButtonLook) {
  const Sprite coin = Sprite::Coin, pill = Sprite::Pill, rounded = Sprite::Rounded;
  GameObject& icon = element("Coin", Vec2(-300, -600), Vec2(100, 100));
  icon.addComponent<Image>("coin", rgba255(255, 255, 255, 128));
  GameObject& bar = element("Bar", Vec2(0, 0), Vec2(800, 60));
  Image& fill = bar.addComponent<Image>("bar");
  fill.fillMethod = FillMethod::Horizontal;
  fill.setFillAmount(0.25f);
  GameObject& off = element("Hidden", Vec2(0, 300), Vec2(100, 100));
  off.addComponent<Image>("circle", colors::clear);
  GameObject& btn = element("Btn", Vec2(0, 600), Vec2(400, 200));
  btn.addComponent<Image>("rounded");
  Button& b = btn.addComponent<Button>();
  build();

  ASSERT_EQ(quads(coin).size(), 1u);
  EXPECT_NEAR(quads(coin)[0].size.x, 50, 1e-3f) << "canvas units scale to the 540-wide screen";
  EXPECT_FLOAT_EQ(firstOf(coin)->color.w, 128.0f / 255.0f);
  ASSERT_EQ(quads(pill).size(), 1u);
  const Rect barRect = bar.getComponent<UiElement>()->screenRect();
  EXPECT_NEAR(quads(pill)[0].size.x, 0.25f * barRect.size.x, 1e-3f) << "a quarter-full bar draws its left quarter";
  EXPECT_EQ(quads(pill)[0].min, barRect.min);
  EXPECT_EQ(quads(Sprite::Circle).size(), 0u) << "a clear image is not drawn";
  const Rect normal = quads(rounded).at(0);
  EXPECT_EQ(firstOf(rounded)->color, b.normalColor);

  // Held down, the button darkens and gives way; not interactable, it takes the disabled tint.
  engine.input().pointerDown(normal.center());
  build();
  const Rect pressed = quads(rounded).at(0);
  EXPECT_LT(pressed.size.x, normal.size.x);
  EXPECT_EQ(pressed.center(), normal.center());
  EXPECT_EQ(firstOf(rounded)->color, b.pressedColor);
  engine.input().pointerUp(Vec2(0, 0));
  b.interactable = false;
  build();
  EXPECT_EQ(firstOf(rounded)->color, b.disabledColor);

  fill.setFillAmount(0);
  build();
  EXPECT_EQ(firstOf(pill), nullptr) << "an empty bar draws nothing";
}

TEST_F(UiMesh, TextsSitInTheirRectanglesAtTheCanvasScale) {
  if (!font->loaded()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  GameObject& label = element("Label", Vec2(0, -400), Vec2(800, 200));
  label.addComponent<Text>("Level 1", 100);
  build();
  const Rect box = label.getComponent<UiElement>()->screenRect();
  auto small = glyphQuads();
  ASSERT_EQ(small.size(), 6u) << "one quad per letter, none for the space";
  // A letter's quad is its ink and a margin for the smoothing; the ink is what scales.
  const auto inkHeight = [](const std::vector<Rect>& quads, float size) {
    float h = 0;
    for (const Rect& q : quads) h = std::max(h, q.size.y - 2 * FontAtlas::margin(size));
    return h;
  };
  for (const Rect& q : small) EXPECT_TRUE(box.contains(q.min) && box.contains(q.max())) << "a letter outside its label";
  const float smallHeight = inkHeight(small, 100);
  // The same canvas on a screen twice as tall draws letters twice as tall.
  engine.setScreenSize(1080, 1920);
  build();
  const float bigHeight = inkHeight(glyphQuads(), 200);
  EXPECT_NEAR(bigHeight, 2 * smallHeight, 0.5f);
  // A tween of the element's scale grows its letters too.
  label.transform().setLocalScale(Vec3(1.5f));
  build();
  const float scaledHeight = inkHeight(glyphQuads(), 300);
  EXPECT_NEAR(scaledHeight, 1.5f * bigHeight, 0.5f);
}

TEST_F(UiMesh, ClippingParentsStartBatchesAndUnknownSpritesWarnOnce) {
  GameObject& view = element("View", Vec2(0, 0), Vec2(400, 400));
  view.getComponent<UiElement>()->clipChildren = true;
  view.addComponent<Image>("panel");
  element("Inside", Vec2(0, 0), Vec2(600, 100), &view.transform()).addComponent<Image>("mystery-sprite");
  element("Inside2", Vec2(0, 100), Vec2(600, 100), &view.transform()).addComponent<Image>("mystery-sprite");
  element("After", Vec2(0, 700), Vec2(100, 100)).addComponent<Image>();
  build();
  // The runs in order: the panel's, the two insides' under the view's clip, then the rest.
  const Rect clip = view.getComponent<UiElement>()->screenRect();
  const auto clipped = [&](const UiBatch& b) { return b.clip.min == clip.min && b.clip.size == clip.size; };
  const auto& batches = builder.batches();
  const auto firstClipped = std::find_if(batches.begin(), batches.end(), clipped);
  const auto afterClipped = std::find_if_not(firstClipped, batches.end(), clipped);
  ASSERT_NE(firstClipped, batches.end());
  EXPECT_TRUE(std::none_of(afterClipped, batches.end(), clipped));
  size_t before = 0, inside = 0, after = 0;
  for (auto b = batches.begin(); b != batches.end(); ++b) {
    (b < firstClipped ? before : b < afterClipped ? inside : after) += b->quads;
    if (!clipped(*b)) {
      EXPECT_EQ(b->clip.size, Vec2(540, 960));
    }
  }
  EXPECT_EQ(before, quadsOf("panel"));
  EXPECT_GT(inside, 0u) << "both insides under the clip, then the rest";
  EXPECT_LT(inside, 2 * 9u) << "of each inside's nine cells, those wholly outside the clip are left out";
  for (auto b = firstClipped; b != afterClipped; ++b)
    for (size_t q = b->firstQuad; q < b->firstQuad + b->quads; ++q) {
      const Rect r{builder.vertices()[q * 4].position, builder.vertices()[q * 4 + 2].position - builder.vertices()[q * 4].position};
      EXPECT_GT(r.intersect(clip).size.x, 0) << "a quad under the clip draws inside it";
    }
  EXPECT_EQ(inside + after, quadsOf("rect"));
  EXPECT_EQ(quads(Sprite::Rect).size(), 3u) << "unknown sprites draw as rectangles";
  auto warnings = [] {
    return std::count_if(log::lines().begin(), log::lines().end(),
                         [](const log::Line& l) { return l.text.find("mystery-sprite") != std::string::npos; });
  };
  EXPECT_EQ(warnings(), 1);
  build();
  EXPECT_EQ(warnings(), 1) << "warned again on the next frame";
}

// A card turning over narrows about its vertical axis: its number narrows with it, as a
// picture would, and is never wrapped into the slit ("50" does not break into "5" over "0").
TEST_F(UiMesh, ATextNarrowedByItsScaleIsSqueezedNotWrapped) {
  GameObject& card = element("Card", Vec2(0, 0), Vec2(120, 70));
  card.addComponent<Text>("50", 54);
  const auto glyphBox = [&] {
    Vec2 lo(1e9f), hi(-1e9f);
    int lines = 0;
    float lastTop = -1e9f;
    for (size_t v = 0; v < builder.vertices().size(); v += 4) {
      lo = glm::min(lo, builder.vertices()[v].position);
      hi = glm::max(hi, builder.vertices()[v + 2].position);
      if (std::abs(builder.vertices()[v].position.y - lastTop) > 20) ++lines, lastTop = builder.vertices()[v].position.y;
    }
    return std::pair{Rect{lo, hi - lo}, lines};
  };
  build();
  const auto [flat, flatLines] = glyphBox();
  ASSERT_EQ(flatLines, 1);
  for (float width : {0.6f, 0.25f, 0.05f}) {
    SCOPED_TRACE(width);
    card.transform().setLocalScale(Vec3(width, 1, 1));
    build();
    const auto [turned, lines] = glyphBox();
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(turned.size.x, flat.size.x * width, 1.0f);
    EXPECT_NEAR(turned.size.y, flat.size.y, 0.5f);
    EXPECT_NEAR(turned.center().x, flat.center().x, 1.0f);
  }
}

TEST_F(UiMesh, WhatCannotBeSeenIsLeftOut) {
  // Under an opaque card: a button with its label, and a badge in the card's rounded corner
  // (where the card's edge is smoothed); beside it a half-covered strip; over it a see-through
  // card that hides nothing; and a scrolled-away page outside its clip.
  GameObject& button = element("Button", Vec2(0, -100), Vec2(300, 120));
  button.addComponent<Image>("rounded").color = Color(0.2f, 0.6f, 0.2f, 1);
  element("Label", Vec2(0, 0), Vec2(300, 120), &button.transform()).addComponent<Text>("PLAY", 60);
  element("Badge", Vec2(-246, -396), Vec2(12, 12)).addComponent<Image>("circle");
  element("Strip", Vec2(-300, 300), Vec2(300, 40)).addComponent<Image>("rect").color = Color(1, 0, 0, 1);
  GameObject& view = element("Pages", Vec2(0, 560), Vec2(400, 200));
  view.getComponent<UiElement>()->clipChildren = true;
  element("PageTwo", Vec2(900, 0), Vec2(400, 200), &view.transform()).addComponent<Image>("rounded");
  element("Card", Vec2(0, 0), Vec2(500, 800)).addComponent<Image>("panel").color = Color(0.1f, 0.1f, 0.3f, 1);
  element("Glass", Vec2(0, 0), Vec2(200, 200)).addComponent<Image>("rounded").color = Color(1, 1, 1, 0.5f);
  GameObject& over = element("Over", Vec2(0, 200), Vec2(100, 100));
  over.addComponent<Image>("rounded").color = Color(0, 0, 1, 1);
  build();
  const auto& drawn = builder.drawn();
  ASSERT_EQ(drawn.size(), 8u);
  const char* names[] = {"Button", "Label", "Badge", "Strip", "PageTwo", "Card", "Glass", "Over"};
  const bool shown[] = {false, false, true, true, false, true, true, true};
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].quads > 0, shown[i]) << names[i];
  EXPECT_FALSE(builder.hidesScreen());
  // The strip keeps its quads beside the card and loses those under it.
  const Rect card = engine.find("Card")->getComponent<UiElement>()->screenRect();
  for (size_t q = drawn[3].firstQuad; q < drawn[3].firstQuad + drawn[3].quads; ++q)
    EXPECT_LT(builder.vertices()[q * 4].position.x, card.min.x + 2) << "a strip quad under the card";
  size_t quads = 0;
  for (const UiBatch& b : builder.batches()) {
    EXPECT_EQ(b.firstQuad, quads) << "the runs cover the quads left, in order";
    EXPECT_GT(b.quads, 0u);
    quads += b.quads;
  }
  EXPECT_EQ(quads, builder.quadCount());

  // An opaque rectangle over the whole screen hides all under it, and the screen.
  GameObject& cover = element("Cover", Vec2(0, 0), Vec2(1080, 1920));
  cover.addComponent<Image>("").color = Color(0, 0, 0, 1);
  build();
  EXPECT_TRUE(builder.hidesScreen());
  for (size_t i = 0; i + 1 < builder.drawn().size(); ++i) EXPECT_EQ(builder.drawn()[i].quads, 0u) << names[i];
  cover.getComponent<Image>()->color.w = 0.99f;
  build();
  EXPECT_FALSE(builder.hidesScreen()) << "a see-through cover";
  cover.getComponent<Image>()->color.w = 1;
  builder.setLeaveOutHidden(false);
  build();
  EXPECT_FALSE(builder.hidesScreen());
  EXPECT_GT(builder.drawn()[0].quads, 0u) << "kept when asked to keep everything";
}

TEST_F(UiMesh, StackedBackdropsDrawAsOneAsDarkAsTheDarkest) {
  // Two dialogues, each a full-screen dimmed backdrop under a card, the top backdrop still
  // fading in; and a full-screen tint of another colour between them.
  const auto backdrop = [&](const char* name, float alpha, Color rgb = Color(0, 0, 0, 1)) {
    GameObject& g = element(name, Vec2(0, 0), Vec2(3000, 4000));
    g.addComponent<Image>("").color = Color(rgb.x, rgb.y, rgb.z, alpha);
  };
  backdrop("Below", 0.6f);
  element("LowerCard", Vec2(0, 0), Vec2(700, 500)).addComponent<Image>("panel").color = Color(0.2f, 0.2f, 0.4f, 0.9f);
  backdrop("Tint", 0.2f, Color(1, 0, 0, 1));
  backdrop("Above", 0.3f);
  element("UpperCard", Vec2(0, 0), Vec2(400, 300)).addComponent<Image>("panel").color = Color(0.2f, 0.2f, 0.4f, 0.9f);
  build();
  const auto& drawn = builder.drawn();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].quads, 0u) << "the lower backdrop is left out";
  EXPECT_GT(drawn[2].quads, 0u) << "a tint of another colour stays";
  ASSERT_GT(drawn[3].quads, 0u);
  for (size_t q = drawn[3].firstQuad; q < drawn[3].firstQuad + drawn[3].quads; ++q)
    EXPECT_FLOAT_EQ(builder.vertices()[q * 4].color.w, 0.6f) << "the top one, as dark as the darker";
  // It goes round the opaque card over it (the upper card is see-through: dimmed under it).
  const auto veilCovers = [&](Vec2 p) {
    for (size_t q = drawn[3].firstQuad; q < drawn[3].firstQuad + drawn[3].quads; ++q) {
      const Vec2 lo = builder.vertices()[q * 4].position, hi = builder.vertices()[q * 4 + 2].position;
      if (p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y) return true;
    }
    return false;
  };
  EXPECT_TRUE(veilCovers(Vec2(270, 480)));
  engine.find("UpperCard")->getComponent<Image>()->color.w = 1;
  build();
  EXPECT_FALSE(veilCovers(Vec2(270, 480))) << "no dimming where an opaque card is painted at once";
  EXPECT_TRUE(veilCovers(Vec2(270, 100)));
  EXPECT_GT(drawn[1].quads, 0u);
  EXPECT_FALSE(builder.hidesScreen());
}


float roundBoxDistance(Vec2 p, Vec2 half, float r);

// The distance to the shape's edge in pixels at screen point p, as the shader works it out:
// for an icon the atlas read (bilinear, as the GL driver reads it) at the point's place in its
// quad, for a box's cell the corner's distance at its place in the corner's units, for a small
// plain box the rounded box's own distance at its place in the box.
float distanceInQuad(const SpriteAtlas& atlas, const UiVertex* c, Vec2 p) {
    const Vec2 lo = c[0].position, hi = c[2].position;
    if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return NAN;
    const Vec2 t = (p - lo) / (hi - lo);
    const Vec2 uv = c[0].uv + t * (c[2].uv - c[0].uv);
    if (c[0].shape.x < 0) {
      const Vec2 half(c[0].shape.z * 0.5f, c[0].shape.w * 0.5f);
      return roundBoxDistance(uv - half, half, -c[0].shape.x);
    }
    if (c[0].shape.w >= 0) return cornerDistance(uv) * c[0].shape.x;
    const Vec2 texel = uv * Vec2(atlas.width, atlas.height) - Vec2(0.5f);
    const int x0 = static_cast<int>(std::floor(texel.x)), y0 = static_cast<int>(std::floor(texel.y));
    const Vec2 f = texel - Vec2(x0, y0);
    const auto at = [&](int x, int y) { return atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3]; };
    const float top = at(x0, y0) * (1 - f.x) + at(x0 + 1, y0) * f.x;
    const float bottom = at(x0, y0 + 1) * (1 - f.x) + at(x0 + 1, y0 + 1) * f.x;
    return (top * (1 - f.y) + bottom * f.y) * c[0].shape.x;
}

float drawnDistance(const SpriteAtlas& atlas, const std::vector<UiVertex>& v, const UiDrawn& d, Vec2 p) {
  for (size_t q = d.firstQuad; q < d.firstQuad + d.quads; ++q)
    if (const float dist = distanceInQuad(atlas, &v[q * 4], p); !std::isnan(dist)) return dist;
  return NAN;
}

// The run a quad is drawn in.
UiRun runOf(const std::vector<UiBatch>& batches, size_t quad) {
  for (const UiBatch& b : batches)
    if (quad >= b.firstQuad && quad < b.firstQuad + b.quads) return b.run;
  ADD_FAILURE() << "quad " << quad << " is in no run";
  return UiRun::Sprites;
}

float roundBoxDistance(Vec2 p, Vec2 half, float r) {
  const Vec2 d = glm::abs(p) - half + Vec2(r);
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

TEST_F(UiMesh, SpritesFromTheAtlasKeepTheirShapesEdgesAtAnySize) {
  const SpriteAtlas atlas = bakeSpriteAtlas();
  // Each shape at a small and a large size, wide and tall: the distance read back from the
  // atlas matches the shape's own to a small fraction of a pixel near its edge, corners too.
  struct Case {
    const char* sprite;
    std::function<float(Vec2 p, Vec2 half)> exact;
    // How deep inside the shape is its flat colour: past the smoothing (or the blur) and the rim.
    std::function<float(Vec2 half)> flatFrom = [](Vec2) { return 0.5f; };
  };
  const auto radiusOf = [](Vec2 half, float share, float least) {
    const float s = std::min(half.x, half.y);
    return std::min(s * 0.5f, std::max(s * share, least));
  };
  const Case cases[] = {
      // A plain rectangle's distances are kept to a pixel inside: deeper is wholly covered anyway.
      {"rect", [](Vec2 p, Vec2 h) { return std::max(roundBoxDistance(p, h, 0.5f), -1.0f); }},
      {"rounded", [&](Vec2 p, Vec2 h) { return roundBoxDistance(p, h, radiusOf(h, 0.3f, 6)); }},
      {"panel", [&](Vec2 p, Vec2 h) { return roundBoxDistance(p, h, radiusOf(h, 0.12f, 12)); },
       [](Vec2 h) { return std::max(2.0f, std::min(h.x, h.y) * 0.03f); }},
      {"pill", [](Vec2 p, Vec2 h) { return roundBoxDistance(p, h, std::min(h.x, h.y)); }},
      {"circle", [](Vec2 p, Vec2 h) { return glm::length(p) - std::min(h.x, h.y); }},
      {"shadow", [](Vec2 p, Vec2 h) {
         const float r = std::min(h.x, h.y) * 0.5f;
         return roundBoxDistance(p, h - Vec2(r), r * 0.5f);
       },
       [](Vec2 h) { return std::min(h.x, h.y) * 0.5f; }},
      {"ring", [](Vec2 p, Vec2 h) {
         const float s = std::min(h.x, h.y);
         return std::abs(glm::length(p) - 0.85f * s) - 0.15f * s;
       }},
  };
  const Vec2 sizes[] = {{60, 30}, {240, 90}, {120, 400}, {900, 1400}};
  for (const Case& c : cases)
    for (Vec2 size : sizes) {
      GameObject& g = element("Shape", Vec2(0, 0), size);
      g.addComponent<Image>(c.sprite);
      build();
      ASSERT_EQ(builder.drawn().size(), 1u);
      const Rect r = g.getComponent<UiElement>()->screenRect();
      const Vec2 half = r.size * 0.5f;
      // Points across the shape, and close to its sides where the edge is.
      std::vector<float> at[2];
      for (int k = 0; k < 2; ++k) {
        for (float f = 0.02f; f < 1; f += 0.06f) at[k].push_back(r.min[k] + f * r.size[k]);
        for (float o : {0.1f, 0.45f, 0.9f, 1.4f, 2.5f, 4.0f, 8.0f})
          if (o < half[k]) at[k].insert(at[k].end(), {r.min[k] + o, r.max()[k] - o});
      }
      int checked = 0;
      for (float y : at[1])
        for (float x : at[0]) {
          const Vec2 p(x, y);
          const float exact = c.exact(p - r.center(), half);
          // Only the edge's pixels are seen to differ: two pixels, or a shadow's whole blur.
          const float band = std::string_view(c.sprite) == "shadow" ? std::min(half.x, half.y) * 0.5f : 2.0f;
          if (std::abs(exact) > band) continue;
          const float drawn = drawnDistance(atlas, builder.vertices(), builder.drawn()[0], p);
          if (std::isnan(drawn)) {
            EXPECT_GT(exact, -0.5f) << c.sprite << " leaves out a pixel it covers at " << x << "," << y;
            continue;
          }
          // A pixel inside past the smoothing (half a pixel) is the full colour, whatever the depth.
          const float seen = std::string_view(c.sprite) == "shadow" ? -1e9f : -1.0f;
          EXPECT_NEAR(std::max(drawn, seen), std::max(exact, seen), 0.12f) << c.sprite << " " << size.x << "x" << size.y << " at " << x << "," << y;
          ++checked;
        }
      EXPECT_GT(checked, 0) << c.sprite;
      // The quads drawn flat (no atlas read, and unblended for a colour of full alpha) are
      // those where the atlas says the shader would have drawn the flat colour anyway.
      const UiDrawn& d = builder.drawn()[0];
      float flatArea = 0;
      for (size_t q = d.firstQuad; q < d.firstQuad + d.quads; ++q) {
        const UiRun run = runOf(builder.batches(), q);
        if (run == UiRun::Sprites) {
          EXPECT_TRUE(isIconSprite(spriteOf(c.sprite))) << c.sprite << ": only icons read the atlas";
        }
        if (run == UiRun::Sprites || run == UiRun::Edges || run == UiRun::Box) continue;  // edges worked out per pixel
        const bool shadow = std::string_view(c.sprite) == "shadow";
        EXPECT_EQ(run, shadow ? UiRun::Inside : UiRun::Opaque) << c.sprite << ": a see-through shadow stays blended";
        const UiVertex* v = &builder.vertices()[q * 4];
        const Vec2 lo = v[0].position, hi = v[2].position;
        flatArea += (hi.x - lo.x) * (hi.y - lo.y);
        for (float fy : {0.0f, 0.5f, 1.0f})
          for (float fx : {0.0f, 0.5f, 1.0f}) {
            const Vec2 p = lo + (hi - lo) * Vec2(fx, fy);
            EXPECT_LE(distanceInQuad(atlas, v, p), -c.flatFrom(half))
                << c.sprite << " " << size.x << "x" << size.y << " drawn flat at " << p.x << "," << p.y;
          }
      }
      // (Icons keep their own colours; a pill's straight part only is flat: its ends are corner.)
      // A small plain box is one quad, its inside worked out with its edge.
      const bool small = d.quads == 1 && runOf(builder.batches(), d.firstQuad) == UiRun::Box;
      const bool flatInside = !small && !isIconSprite(spriteOf(c.sprite)) && std::string_view(c.sprite) != "pill";
      if (flatInside && c.exact(Vec2(0), half) < -4 * c.flatFrom(half) - 4) {
        EXPECT_GT(flatArea, 0.3f * r.size.x * r.size.y) << c.sprite << " " << size.x << "x" << size.y << ": much of it flat";
      }
      engine.destroyImmediate(g);
    }
}

TEST_F(UiMesh, FlatInsidesKeepThePaintersOrder) {
  // A see-through panel, an opaque button over part of it, a see-through pill over part of
  // the button, and an opaque bar over all three: at every point the last quad drawn (runs in
  // their order, quads in theirs) is one of the last image there, so nothing drawn flat and
  // unblended lands over what the UI puts above it, nor under what it puts below.
  element("Panel", Vec2(0, 0), Vec2(400, 300)).addComponent<Image>("panel").color = Color(0.1f, 0.1f, 0.3f, 0.8f);
  element("Button", Vec2(80, 60), Vec2(260, 120)).addComponent<Image>("rounded").color = Color(0.2f, 0.6f, 0.2f, 1);
  element("Badge", Vec2(180, 100), Vec2(200, 80)).addComponent<Image>("pill").color = Color(1, 0.3f, 0.3f, 0.6f);
  element("Bar", Vec2(0, 120), Vec2(500, 40)).addComponent<Image>("rect").color = Color(1, 1, 1, 1);
  build();
  const auto& drawn = builder.drawn();
  ASSERT_EQ(drawn.size(), 4u);
  const auto& v = builder.vertices();
  const auto covers = [&](size_t q, Vec2 p) {
    const Vec2 lo = v[q * 4].position, hi = v[q * 4 + 2].position;
    return p.x >= lo.x && p.y >= lo.y && p.x < hi.x && p.y < hi.y;
  };
  const auto owner = [&](size_t q) {
    return static_cast<size_t>(std::find_if(drawn.begin(), drawn.end(), [&](const UiDrawn& d) {
                                 return q >= d.firstQuad && q < d.firstQuad + d.quads;
                               }) - drawn.begin());
  };
  size_t flatQuads = 0;
  for (const UiBatch& b : builder.batches()) flatQuads += b.run == UiRun::Opaque || b.run == UiRun::Inside ? b.quads : 0;
  EXPECT_GT(flatQuads, 0u);
  int checked = 0;
  for (float y = 300; y < 660; y += 7.3f)
    for (float x = 40; x < 520; x += 7.7f) {
      const Vec2 p(x, y);
      size_t top = drawn.size(), last = drawn.size();
      for (const UiBatch& b : builder.batches())
        for (size_t q = b.firstQuad; q < b.firstQuad + b.quads; ++q)
          if (covers(q, p)) top = owner(q);
      for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t q = drawn[i].firstQuad; q < drawn[i].firstQuad + drawn[i].quads; ++q)
          if (covers(q, p)) last = i;
      EXPECT_EQ(top, last) << "at " << x << "," << y;
      checked += last < drawn.size();
    }
  EXPECT_GT(checked, 500);
}

float area(const std::vector<UiVertex>& v, const UiDrawn& d) {
  float a = 0;
  const auto tri = [](Vec2 p, Vec2 q, Vec2 r) { return std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2; };
  for (size_t q = d.firstQuad; q < d.firstQuad + d.quads; ++q) {
    const UiVertex* c = &v[q * 4];
    a += tri(c[0].position, c[1].position, c[2].position) + tri(c[0].position, c[2].position, c[3].position);
  }
  return a;
}

TEST_F(UiMesh, FillAmountsCutTheGeometry) {
  // A square icon 200 px wide: what each fill keeps, and where.
  struct Case {
    FillMethod method;
    float amount;
    float share;       // of the square's area
    Rect within;       // of the square, 0–1 from the top left
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0.3f, 0.3f, Rect{Vec2(0, 0), Vec2(0.3f, 1)}},
      {FillMethod::Vertical, 0.25f, 0.25f, Rect{Vec2(0, 0.75f), Vec2(1, 0.25f)}},
      {FillMethod::Radial360, 0.25f, 0.25f, Rect{Vec2(0.5f, 0), Vec2(0.5f, 0.5f)}},
      {FillMethod::Radial360, 0.125f, 0.125f, Rect{Vec2(0.5f, 0), Vec2(0.5f, 0.5f)}},
      {FillMethod::Radial360, 0.75f, 0.75f, Rect{Vec2(0, 0), Vec2(1, 1)}},
      {FillMethod::Radial360, 1.0f, 1.0f, Rect{Vec2(0, 0), Vec2(1, 1)}},
  };
  for (const Case& c : cases) {
    const Rect square{Vec2(100, 100), Vec2(200, 200)};
    builder.build(ui, Vec2(540, 960));  // empty: no canvas children yet
    builder.addSprite(square, Sprite::Circle, colors::white, c.method, c.amount);
    ASSERT_EQ(builder.drawn().size(), 1u);
    const UiDrawn& d = builder.drawn()[0];
    EXPECT_NEAR(area(builder.vertices(), d), c.share * 200 * 200, 1.0f) << c.amount;
    const Rect allowed{square.min + c.within.min * 200.0f - Vec2(1e-3f), c.within.size * 200.0f + Vec2(2e-3f)};
    for (size_t v = d.firstQuad * 4; v < (d.firstQuad + d.quads) * 4; ++v)
      EXPECT_TRUE(allowed.contains(builder.vertices()[v].position)) << static_cast<int>(c.method) << " " << c.amount;
  }
  // The eighth sector stops at the ray an eighth of a turn clockwise from the top.
  builder.build(ui, Vec2(540, 960));
  builder.addSprite(Rect{Vec2(100, 100), Vec2(200, 200)}, Sprite::Circle, colors::white, FillMethod::Radial360, 0.125f);
  for (const UiVertex& v : builder.vertices()) {
    const Vec2 p = v.position - Vec2(200, 200);
    if (glm::length(p) < 1e-3f) continue;  // the centre
    EXPECT_GE(std::atan2(p.x, -p.y), -1e-4f);
    EXPECT_LE(std::atan2(p.x, -p.y), 3.14159265f / 4 + 1e-4f);
  }
}

}  // namespace
}  // namespace pl::test
