// Text layout with the DejaVu faces: alignment in the box, line breaks and wrapping, bold,
// and text that is not valid UTF-8 or not in the font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/font_atlas.h"
#include "platform/core/log.h"

namespace pl::test {
namespace {

class FontLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new FontAtlas();
    loaded = font->load();
  }
  static void TearDownTestSuite() { delete font; }
  void SetUp() override {
    if (!loaded) GTEST_SKIP() << "the DejaVu fonts are not installed (fonts-dejavu-core)";
  }
  std::vector<GlyphQuad> layout(std::string_view text, const TextStyle& style, Rect box) {
    std::vector<GlyphQuad> q;
    font->layout(text, style, box, q);
    return q;
  }
  // The ink of the glyphs: their quads without the distance field's margin.
  static Rect extent(const std::vector<GlyphQuad>& q, float size) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& g : q) {
      lo = glm::min(lo, g.min);
      hi = glm::max(hi, g.max);
    }
    const float m = FontAtlas::margin(size);
    return Rect{lo + m, hi - lo - 2 * m};
  }
  static inline FontAtlas* font = nullptr;
  static inline bool loaded = false;
};

TEST_F(FontLayout, AlignmentPlacesTheTextInItsBox) {
  const Rect box{Vec2(100, 200), Vec2(400, 120)};
  struct Case {
    TextAlign h;
    TextVerticalAlign v;
    float wantX;  // where the ink's left, centre or right lands
    float wantY;
  };
  const Case cases[] = {
      {TextAlign::Left, TextVerticalAlign::Top, 100, 200},
      {TextAlign::Center, TextVerticalAlign::Middle, 300, 260},
      {TextAlign::Right, TextVerticalAlign::Bottom, 500, 320},
  };
  for (const Case& c : cases) {
    TextStyle s;
    s.size = 40;
    s.align = c.h;
    s.verticalAlign = c.v;
    Rect ink = extent(layout("Hamburg", s, box), s.size);
    float x = c.h == TextAlign::Left ? ink.min.x : c.h == TextAlign::Right ? ink.max().x : ink.center().x;
    EXPECT_NEAR(x, c.wantX, 6) << static_cast<int>(c.h);
    // The line is one size tall; ink sits inside it.
    float lineTop = c.v == TextVerticalAlign::Top ? box.min.y : c.v == TextVerticalAlign::Bottom ? box.max().y - 40 : box.center().y - 20;
    EXPECT_GE(ink.min.y, lineTop - 1);
    EXPECT_LE(ink.max().y, lineTop + 40 + 1);
    EXPECT_GT(ink.size.y, 20);
  }
}

TEST_F(FontLayout, LongTextWrapsAtSpacesWithinTheBox) {
  const Rect box{Vec2(0, 0), Vec2(300, 400)};
  TextStyle s;
  s.size = 40;
  auto q = layout("Draw a path from the ball to a team-mate", s, box);
  EXPECT_GE(font->lineCount(), 3);
  Rect ink = extent(q, s.size);
  EXPECT_GE(ink.min.x, -1);
  EXPECT_LE(ink.max().x, 301);
  // A word longer than the box is broken inside it rather than spilling out.
  layout("Supercalifragilisticexpialidocious", s, Rect{Vec2(0, 0), Vec2(150, 400)});
  EXPECT_GE(font->lineCount(), 3);
  // Line breaks are kept, with wrapping off too; spaces draw nothing.
  s.wrap = false;
  auto two = layout("one\ntwo", s, box);
  EXPECT_EQ(font->lineCount(), 2);
  EXPECT_EQ(two.size(), 6u);
  EXPECT_TRUE(layout("   ", s, box).empty());
}

TEST_F(FontLayout, BoldIsWiderAndSizeScalesTheText) {
  EXPECT_GT(font->measure("Level Complete", 40, true), font->measure("Level Complete", 40, false));
  EXPECT_NEAR(font->measure("Coins", 80), 2 * font->measure("Coins", 40), 0.5f);
  EXPECT_GT(font->measure("WWW", 40), font->measure("iii", 40));
}

TEST_F(FontLayout, BadTextDrawsAsQuestionMarks) {
  TextStyle s;
  s.size = 40;
  s.wrap = false;
  const Rect box{Vec2(0, 0), Vec2(1000, 100)};
  const GlyphQuad question = layout("?", s, box).at(0);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {{"a stray continuation byte", "\x80"},
                        {"a cut-off sequence", "\xE2\x82"},
                        {"an overlong form", "\xC0\xAF"},
                        {"a surrogate", "\xED\xA0\x80"},
                        {"a character the font lacks", "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) {
    auto q = layout(c.text, s, box);
    ASSERT_FALSE(q.empty()) << c.what;
    EXPECT_EQ(q[0].uvMin, question.uvMin) << c.what;
  }
  // Good UTF-8 decodes to its code points.
  std::string euro = "\xE2\x82\xAC";
  size_t i = 0;
  EXPECT_EQ(decodeUtf8(euro, i), 0x20ACu);
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(layout(euro, s, box).size(), 1u);
}

// A glyph's quad is cut down to its ink and the smoothing round it: outside the quad the field
// must be far enough from the edge that the letters' shader draws nothing there (it smooths over
// about a pixel), at any size, and the atlas must still map onto the quad at the text's scale.
TEST_F(FontLayout, GlyphQuadsHoldAllTheLetterDraws) {
  const Vec2 atlas(font->width(), font->height());
  const auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, font->width() - 1);
    y = std::clamp(y, 0, font->height() - 1);
    return static_cast<int>(font->pixels()[static_cast<size_t>(y) * static_cast<size_t>(font->width()) + x]);
  };
  const float perTexel = static_cast<float>(FontAtlas::kEdgeValue) / FontAtlas::kSpread;  // field per texel
  for (const float size : {9.0f, 14.0f, 20.0f, 40.0f, 96.0f, 240.0f})
    for (const bool bold : {false, true}) {
      TextStyle s;
      s.size = size;
      s.bold = bold;
      s.wrap = false;
      const float scale = size / FontAtlas::kBakeHeight;  // pixels per texel
      const int faint = FontAtlas::kEdgeValue - static_cast<int>(std::ceil(perTexel * 1.06f / scale));
      for (const GlyphQuad& q : layout("Wg@j|Q,.i_%", s, Rect{Vec2(0), Vec2(4000, 400)})) {
        const Vec2 texels = (q.uvMax - q.uvMin) * atlas;
        EXPECT_NEAR((q.max.x - q.min.x) / texels.x, scale, 1e-3f * scale) << size;
        EXPECT_NEAR((q.max.y - q.min.y) / texels.y, scale, 1e-3f * scale) << size;
        const int x0 = static_cast<int>(std::lround(q.uvMin.x * atlas.x)), x1 = static_cast<int>(std::lround(q.uvMax.x * atlas.x));
        const int y0 = static_cast<int>(std::lround(q.uvMin.y * atlas.y)), y1 = static_cast<int>(std::lround(q.uvMax.y * atlas.y));
        // A pixel just outside the quad would have been filtered from the texels either side of
        // its border: the quad's own outermost ones, and those just past it.
        int brightest = 0;
        for (int x = x0 - 1; x <= x1; ++x)
          brightest = std::max({brightest, texel(x, y0 - 1), texel(x, y0), texel(x, y1 - 1), texel(x, y1)});
        for (int y = y0 - 1; y <= y1; ++y)
          brightest = std::max({brightest, texel(x0 - 1, y), texel(x0, y), texel(x1 - 1, y), texel(x1, y)});
        EXPECT_LT(brightest, std::max(faint, 1)) << "size " << size << (bold ? " bold" : "");
      }
    }
}

TEST(FontLoading, MissingFilesAreLoggedAndDrawNothing) {
  log::setConsole(false);
  log::clearLines();
  FontAtlas none;
  EXPECT_FALSE(none.load({}, "/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf"));
  EXPECT_TRUE(log::contains("/nonexistent/Regular.ttf"));
  EXPECT_TRUE(log::contains("texts are not drawn"));
  std::vector<GlyphQuad> q;
  none.layout("Hello", TextStyle{}, Rect{Vec2(0), Vec2(100)}, q);
  EXPECT_TRUE(q.empty());
  // A missing bold face falls back to the regular one.
  FontAtlas regularOnly;
  if (regularOnly.load(FontAtlas::kRegularPath, "/nonexistent/Bold.ttf")) {
    EXPECT_TRUE(log::contains("bold texts use the regular face"));
    EXPECT_EQ(regularOnly.measure("Bold", 40, true), regularOnly.measure("Bold", 40, false));
  }
  log::setConsole(true);
}

}  // namespace
}  // namespace pl::test
