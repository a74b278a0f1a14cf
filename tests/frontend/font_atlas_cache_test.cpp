// Where the font atlas comes from: built into the program for the installed fonts, else a
// cache file baked once, which is rebuilt when it is damaged or made for other fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "frontend/font_atlas.h"
#include "platform/core/log.h"
#include "tests/platform/services_test_support.h"

namespace pl::test {
namespace {

bool fontsInstalled() {
  return std::filesystem::exists(FontAtlas::kRegularPath) && std::filesystem::exists(FontAtlas::kBoldPath);
}

std::vector<GlyphQuad> sample(FontAtlas& f) {
  std::vector<GlyphQuad> q;
  TextStyle s;
  s.size = 37;
  f.layout("Kerning: AVA To. \xE2\x82\xAC 3\xE2\x98\x85", s, Rect{Vec2(0, 0), Vec2(300, 200)}, q);
  s.bold = true;
  f.layout("Bold W\xC3\xA9ll", s, Rect{Vec2(0, 0), Vec2(300, 200)}, q);
  return q;
}

bool sameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvMin != b[i].uvMin || a[i].uvMax != b[i].uvMax)
      return false;
  return true;
}

class FontAtlasSource : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fontsInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed (fonts-dejavu-core)";
    log::setConsole(false);
    log::clearLines();
    FontAtlas::setCacheFile(cache);
  }
  void TearDown() override {
    FontAtlas::setCacheFile("");
    log::setConsole(true);
  }
  // The faces swapped: fonts the built-in atlas was not made from, so the cache is used.
  FontAtlas::Source loadSwapped(FontAtlas& f) {
    EXPECT_TRUE(f.load(FontAtlas::kBoldPath, FontAtlas::kRegularPath));
    return f.source();
  }
  TempDir dir;
  std::string cache = dir.file("font-atlas.cache");
};

TEST_F(FontAtlasSource, TheInstalledFontsComeBuiltInUnderAnyPath) {
  FontAtlas builtIn;
  ASSERT_TRUE(builtIn.load());
  EXPECT_EQ(builtIn.source(), FontAtlas::Source::BuiltIn) << "the build did not bake the installed fonts";
  EXPECT_FALSE(std::filesystem::exists(cache)) << "a cache was written though nothing was baked";
  // The same fonts under other names are the same fonts.
  std::filesystem::copy_file(FontAtlas::kRegularPath, dir.file("a.ttf"));
  std::filesystem::copy_file(FontAtlas::kBoldPath, dir.file("b.ttf"));
  FontAtlas copied;
  ASSERT_TRUE(copied.load(dir.file("a.ttf"), dir.file("b.ttf")));
  EXPECT_EQ(copied.source(), FontAtlas::Source::BuiltIn);
  EXPECT_TRUE(sameQuads(sample(builtIn), sample(copied)));
}

// The web page ships no font files: the built-in atlas alone lays text out exactly as the
// fonts would, kerning included, and says so without an error.
TEST_F(FontAtlasSource, WithoutFontFilesTheBuiltInAtlasLaysTextOutAsTheFontsWould) {
  FontAtlas fromFonts, alone;
  ASSERT_TRUE(fromFonts.load());
  ASSERT_EQ(fromFonts.source(), FontAtlas::Source::BuiltIn);
  ASSERT_TRUE(alone.load(dir.file("gone/Regular.ttf"), dir.file("gone/Bold.ttf")));
  EXPECT_EQ(alone.source(), FontAtlas::Source::BuiltIn);
  EXPECT_TRUE(log::errors().empty()) << log::errors().front();
  EXPECT_TRUE(sameQuads(sample(fromFonts), sample(alone)));
  // Kerned pairs really are closer than their glyphs' advances: "AV" is narrower than "A" + "V".
  EXPECT_LT(alone.measure("AV", 40), alone.measure("A", 40) + alone.measure("V", 40) - 1.0f);
  EXPECT_LT(alone.measure("To", 40, true), alone.measure("T", 40, true) + alone.measure("o", 40, true) - 1.0f);
  EXPECT_FALSE(std::filesystem::exists(cache)) << "nothing was baked, so nothing is kept";
}

TEST_F(FontAtlasSource, OtherFontsAreBakedOnceThenReadFromTheCache) {
  FontAtlas baked, cached;
  ASSERT_EQ(loadSwapped(baked), FontAtlas::Source::Baked);
  EXPECT_TRUE(log::contains("font atlas baked"));
  ASSERT_TRUE(std::filesystem::exists(cache));
  ASSERT_EQ(loadSwapped(cached), FontAtlas::Source::Cache);
  EXPECT_EQ(baked.width(), cached.width());
  EXPECT_EQ(baked.height(), cached.height());
  EXPECT_TRUE(baked.pixels() == cached.pixels());
  EXPECT_TRUE(sameQuads(sample(baked), sample(cached)));
  // Fonts of their own again: the cache of the swapped ones does not fit and is replaced.
  std::filesystem::copy_file(FontAtlas::kRegularPath, dir.file("only.ttf"));
  FontAtlas single;
  ASSERT_TRUE(single.load(dir.file("only.ttf"), dir.file("missing.ttf")));
  EXPECT_EQ(single.source(), FontAtlas::Source::Baked);
  EXPECT_TRUE(log::contains("other font files"));
}

TEST_F(FontAtlasSource, ADamagedCacheIsBakedAfreshNotUsed) {
  FontAtlas first;
  ASSERT_EQ(loadSwapped(first), FontAtlas::Source::Baked);
  const std::string whole = readFile(cache);
  const std::vector<uint8_t> pixels = first.pixels();
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 0x40;
  std::string header = whole;
  header[20] ^= 0x01;
  const Damage cases[] = {
      {"empty", ""},
      {"cut in the header", whole.substr(0, 12)},
      {"cut in the glyph table", whole.substr(0, 400)},
      {"cut in the pixels", whole.substr(0, whole.size() / 2)},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"a pixel changed", flipped},
      {"the size changed", header},
      {"not an atlas", std::string(5000, 'x')},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    writeFile(cache, d.bytes);
    log::clearLines();
    FontAtlas f;
    ASSERT_EQ(loadSwapped(f), FontAtlas::Source::Baked);
    EXPECT_TRUE(log::contains("is not usable")) << "no word of the damaged cache";
    EXPECT_TRUE(f.pixels() == pixels);
    EXPECT_EQ(readFile(cache), whole) << "the cache was not rebuilt";
  }
}

// Behind a checksum that fits (anyone can compute it): a table that does not hold together
// is refused as well, not read past its end or drawn from outside the atlas.
TEST_F(FontAtlasSource, ACacheWithAFittingChecksumButABadTableIsRefused) {
  FontAtlas first;
  ASSERT_EQ(loadSwapped(first), FontAtlas::Source::Baked);
  const std::string whole = readFile(cache);
  const auto resealed = [](std::string bytes) {
    const uint64_t sum = contentHash(std::as_bytes(std::span(bytes.data(), bytes.size() - 8)));
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
    return bytes;
  };
  const auto put = [&](size_t at, auto value) {
    std::string b = whole;
    std::memcpy(b.data() + at, &value, sizeof value);
    return resealed(b);
  };
  // Header: magic 8, key 8, width 4, height 4; the first face: present 1, three floats, a
  // glyph count 4; then 36 bytes a glyph: code point, index, advance, offset, size, place.
  constexpr size_t kHeight = 20, kPresent = 24, kCount = 37, kGlyph = 41;
  uint32_t glyphs = 0;
  std::memcpy(&glyphs, whole.data() + kCount, 4);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"an atlas taller than any", put(kHeight, uint32_t{100000})},
      {"a face said missing", put(kPresent, uint8_t{0})},
      {"a glyph count past the file", put(kCount, uint32_t{0xFFFFFFFF})},
      {"one glyph too many", put(kCount, glyphs + 1)},
      {"a glyph out of order", put(kGlyph, uint32_t{0x10FFFF})},
      {"a glyph placed outside the atlas", put(kGlyph + 28, 5000.0f)},
      {"a glyph of no size", put(kGlyph + 20, std::nanf(""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(cache, c.bytes);
    log::clearLines();
    FontAtlas f;
    ASSERT_EQ(loadSwapped(f), FontAtlas::Source::Baked);
    EXPECT_TRUE(log::contains("is not usable"));
    EXPECT_EQ(readFile(cache), whole);
  }
}

TEST_F(FontAtlasSource, ACacheThatCannotBeWrittenOnlyCostsTheBake) {
  FontAtlas::setCacheFile(dir.file("no-such-folder/font-atlas.cache"));
  FontAtlas f;
  EXPECT_EQ(loadSwapped(f), FontAtlas::Source::Baked);
  EXPECT_TRUE(log::contains("cannot be written"));
  EXPECT_FALSE(sample(f).empty());
}

}  // namespace
}  // namespace pl::test
