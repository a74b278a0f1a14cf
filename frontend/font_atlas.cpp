/*
 * Turns two font files into one atlas of signed-distance glyphs and lays text out against it as
 * textured quads. Loading tries ready-made atlases first, matched to the fonts by a hash, and
 * bakes from the font files as a last resort. Both faces share one pixel buffer, and their glyph
 * and kerning lists are sorted because lookups are binary searches. Text is decoded from UTF-8,
 * split into lines measured in bake pixels, then scaled to the size asked for. A load must have
 * succeeded before text gives any quads, and layout and measuring both rewrite the same list of
 * lines.
 */
#include "frontend/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace pl {

namespace {

constexpr int kAtlasWidth = 1024;
// This code point is not in the wanted list, so a baked face answers it with its fallback glyph.
constexpr uint32_t kReplacement = 0xFFFD;

// Latin-1 and the punctuation and symbols game texts use.
std::vector<uint32_t> wantedCodepoints() {
  // At most 95 + 96 + 20 = 211 code points. Control codes 127 to 159 are left out. The symbols are
  // not in ascending order, so bakeFace() sorts its glyphs afterwards. The list is part of key(),
  // so changing it makes atlases baked before no longer match.
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                     0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u, 0x2665u, 0x2713u, 0x2714u,
                     0x25B6u, 0x221Eu})
    cps.push_back(c);
  return cps;
}

stbtt_fontinfo& infoOf(void* p) { return *static_cast<stbtt_fontinfo*>(p); }

}  // namespace

// The caller must pass i < s.size(), as the first byte is read unchecked. For the bytes E2 82 AC,
// extra is 2 and the lead byte gives 2; the next two steps give 0x82 and then 0x20AC, and i moves
// by 3.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // A stray continuation byte, or a lead byte of 0xF8 and up, gives -1.
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  // The negative case is tested first, because i + extra would convert -1 to a huge unsigned
  // value. The last byte needed is at i + extra, so that index must lie inside the text.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) {
      // Moving one byte, not the whole length, lets the byte that broke the sequence be decoded on
      // its own: E2 followed by 'A' gives U+FFFD and then 'A'.
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // C0 80, for example, decodes to 0, which is below the 0x80 that a two-byte form must reach.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

FontAtlas::FontAtlas() {
  // Held as void* so that the header needs no stb type. Each block lives as long as the atlas, and
  // the destructor must cast it back to delete it.
  for (Face& f : faces_) f.info = new stbtt_fontinfo();
  lines_.reserve(16);
}

FontAtlas::~FontAtlas() {
  for (Face& f : faces_) delete static_cast<stbtt_fontinfo*>(f.info);
}

namespace {

// One path shared by all atlases in the process. Being a local static, it is constructed on first
// use and does not depend on initialisation order between source files.
std::string& cacheFile() {
  static std::string path;
  return path;
}

// In one read: the fonts are megabytes, too many to take a character at a time.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // An empty file and one that cannot be opened look the same to callers: both give no bytes.
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

// Written beside its place and moved there, so that a start cut short leaves the old cache
// or the new one, never half of one.
bool writeFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string part = path + ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

}  // namespace

void FontAtlas::setCacheFile(std::string path) { cacheFile() = std::move(path); }

bool FontAtlas::load(std::span<const uint8_t> builtIn, const std::string& regularPath, const std::string& boldPath) {
  width_ = kAtlasWidth;
  height_ = 0;
  // bakeFace() only ever grows this buffer, so texels of an earlier load must go first.
  pixels_.clear();
  source_ = Source::None;
  std::string why;
  if (!readFace(faces_[0], regularPath, why)) {
    std::string builtInWhy;
    // Without the regular font there are no bytes to hash, so no key is passed and the atlas is
    // taken as it is.
    if (restore(builtIn, std::nullopt, false, builtInWhy)) {
      source_ = Source::BuiltIn;
      log::info("font '{}' {}: texts use the atlas built into the program", regularPath, why);
      return true;
    }
    log::error("font '{}' {}, and {}: texts are not drawn", regularPath, why,
               builtIn.empty() ? "the program has no atlas of its own" : "the built-in atlas is unusable (" + builtInWhy + ")");
    return false;
  }
  if (!readFace(faces_[1], boldPath, why)) log::warn("bold font '{}' {}: bold texts use the regular face", boldPath, why);
  // Must come after both faces are read, since it hashes their bytes.
  const uint64_t k = key();
  if (restore(builtIn, k, false, why)) {
    source_ = Source::BuiltIn;
    return true;
  }
  if (!builtIn.empty()) log::info("font atlas: the built-in one does not fit these fonts ({})", why);
  const std::string& cache = cacheFile();
  if (!cache.empty() && std::filesystem::exists(cache)) {
    if (restore(readFile(cache), k, true, why)) {
      source_ = Source::Cache;
      return true;
    }
    log::warn("font atlas cache '{}' is not usable ({}): baking it afresh", cache, why);
  }
  bakeAll();
  // bakeFace() clears the face's present flag when it cannot be used, which is how a failed bake
  // shows here.
  if (!loaded()) {
    log::error("font '{}' is unusable: texts are not drawn", regularPath);
    return false;
  }
  source_ = Source::Baked;
  // Whether the cache gets written does not change the result: the atlas is already in memory.
  if (!cache.empty()) {
    if (writeFileWhole(cache, serialize())) log::info("font atlas baked and kept in '{}'", cache);
    else log::warn("font atlas cache '{}' cannot be written: the next start bakes it again", cache);
  }
  return true;
}

bool FontAtlas::readFace(Face& f, const std::string& path, std::string& why) {
  f.data = readFile(path);
  f.glyphs.clear();
  f.kerning.clear();
  // It points into the glyph list just cleared, so it must not outlive it.
  f.fallback = nullptr;
  f.present = false;
  stbtt_fontinfo& info = infoOf(f.info);
  // stb_truetype keeps a pointer into f.data instead of copying it, so the bytes must stay in
  // place for as long as info is used.
  if (f.data.empty() || !stbtt_InitFont(&info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
    why = f.data.empty() ? "cannot be read" : "is not a TrueType font";
    f.data.clear();
    return false;
  }
  // Set before there are any glyphs or a fallback, so text must not be laid out until load() has
  // restored or baked them.
  f.present = true;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Maps ascent minus descent to 40 texels: with 1500 and -500 font units the scale is 40 / 2000 =
  // 0.02, the ascent 30 and the descent -10.
  f.scale = stbtt_ScaleForPixelHeight(&info, FontAtlas::kBakeHeight);
  f.ascent = static_cast<float>(ascent) * f.scale;
  f.descent = static_cast<float>(descent) * f.scale;
  return true;
}

uint64_t FontAtlas::key() const {
  // Any change to how glyphs are baked must change this: bump kBakeVersion.
  constexpr uint32_t kBakeVersion = 2;  // 2: the kerning pairs are baked too
  const std::vector<uint32_t> cps = wantedCodepoints();
  // kEdgeValue is not among these settings, so a change to it needs a new kBakeVersion.
  const float settings[] = {static_cast<float>(kBakeVersion), static_cast<float>(kAtlasWidth),
                            static_cast<float>(kSpread), kBakeHeight};
  uint64_t h = contentHash(std::as_bytes(std::span(settings)));
  h = contentHash(std::as_bytes(std::span(cps)), h);
  // Each hash seeds the next, with the file's size added, so the order regular then bold is part
  // of the key.
  for (const Face& f : faces_) h = contentHash(std::as_bytes(std::span(f.data)), h + f.data.size());
  return h;
}

void FontAtlas::bakeAll() {
  // The pen carries over from one face to the next, so bold glyphs continue on the row where the
  // regular ones stopped.
  int penX = 0, penY = 0, rowHeight = 0;
  if (!bakeFace(faces_[0], "regular", penX, penY, rowHeight)) return;
  if (faces_[1].present && !bakeFace(faces_[1], "bold", penX, penY, rowHeight))
    log::warn("the bold font is unusable: bold texts use the regular face");
  // penY is the top of the last row, so that row's height is still to be added: 200 + 45 gives
  // 245.
  height_ = penY + rowHeight;
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

bool FontAtlas::bakeFace(Face& f, const std::string& name, int& penX, int& penY, int& rowHeight) {
  stbtt_fontinfo& info = infoOf(f.info);
  for (uint32_t cp : wantedCodepoints()) {
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0) continue;  // not in this font: drawn as the fallback
    Glyph g;
    g.codepoint = cp;
    g.index = index;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field changes by 128 / 6, about 21.3, per texel: 3 texels outside the edge it is 64, and
    // at 6 it reaches 0.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, f.scale, index, kSpread, kEdgeValue, static_cast<float>(kEdgeValue) / kSpread, &w, &h, &xoff, &yoff);
    // A blank glyph such as the space has no bitmap. It is still stored for its advance, and its
    // zero size makes layout() skip the quad.
    if (sdf && w > 0 && h > 0) {
      // One texel is kept free after each glyph and between rows, so neighbours do not touch. With
      // the pen at 1000, a glyph 30 wide needs 1031 > 1024 and starts a new row.
      if (penX + w + 1 > width_) {
        penX = 0;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      size_t need = static_cast<size_t>(width_) * (penY + h);
      // New rows are filled with 0, the value for far outside a glyph, so the gaps draw as
      // nothing.
      if (pixels_.size() < need) pixels_.resize(need, 0);
      for (int y = 0; y < h; ++y)
        std::copy_n(sdf + y * w, w, pixels_.begin() + static_cast<long>((penY + y) * width_ + penX));
      g.uv = Vec2(penX, penY);
      g.size = Vec2(w, h);
      g.offset = Vec2(xoff, yoff);
      penX += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    f.glyphs.push_back(g);
  }
  std::sort(f.glyphs.begin(), f.glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  auto q = std::find_if(f.glyphs.begin(), f.glyphs.end(), [](const Glyph& g) { return g.codepoint == '?'; });
  if (q == f.glyphs.end()) {
    log::error("the {} font has no '?' glyph", name);
    // For the regular face this makes loaded() false; for the bold one it sends bold text to the
    // regular face.
    f.data.clear();
    f.present = false;
    return false;
  }
  // Taken only after the sort, which moves glyphs about. Adding to or reordering the list later
  // would leave this pointer wrong.
  f.fallback = &*q;
  bakeKerning(f);
  return true;
}

void FontAtlas::bakeKerning(Face& f) {
  stbtt_fontinfo& info = infoOf(f.info);
  f.kerning.clear();
  // Tries each ordered pair, up to 211 × 211 = 44521 lookups. Code points that share a glyph index
  // produce the same pair more than once, which is harmless because the advances are equal.
  for (const Glyph& left : f.glyphs)
    for (const Glyph& right : f.glyphs) {
      // Each index gets 16 bits of the pair, so a larger one would spill into the other half.
      // kern() applies the same limit.
      if (left.index > 0xFFFF || right.index > 0xFFFF) continue;
      const int units = stbtt_GetGlyphKernAdvance(&info, left.index, right.index);
      if (units == 0) continue;
      // Left 36 and right 57 give 36 × 65536 + 57 = 2359353.
      const uint32_t pair = static_cast<uint32_t>(left.index) << 16 | static_cast<uint32_t>(right.index);
      f.kerning.push_back({pair, static_cast<float>(units) * f.scale});
    }
  std::sort(f.kerning.begin(), f.kerning.end(), [](const KernPair& a, const KernPair& b) { return a.pair < b.pair; });
}

const FontAtlas::Glyph& FontAtlas::glyph(const Face& f, uint32_t cp) const {
  auto it = std::lower_bound(f.glyphs.begin(), f.glyphs.end(), cp,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  // Dereferences the fallback, so the face must have been baked or restored.
  return it != f.glyphs.end() && it->codepoint == cp ? *it : *f.fallback;
}

float FontAtlas::kern(const Face& f, const Glyph* prev, const Glyph& g) const {
  // prev is null for the first glyph of a line, which has nothing to kern against.
  if (!prev || prev->index > 0xFFFF || g.index > 0xFFFF) return 0;
  const uint32_t pair = static_cast<uint32_t>(prev->index) << 16 | static_cast<uint32_t>(g.index);
  auto it = std::lower_bound(f.kerning.begin(), f.kerning.end(), pair, [](const KernPair& k, uint32_t p) { return k.pair < p; });
  return it != f.kerning.end() && it->pair == pair ? it->advance : 0.0f;
}

// Fills lines_ with byte ranges and widths in bake pixels. At least one line results, even from
// empty text, and a newline at the end adds an empty one: "a\n" gives two.
void FontAtlas::breakLines(std::string_view text, const Face& f, float maxWidth, bool wrap) {
  lines_.clear();
  size_t lineBegin = 0, i = 0;
  float width = 0;
  // The last place this line may break: after a run of spaces, with the width up to it.
  size_t breakAt = std::string_view::npos, resumeAt = 0;
  float widthAtBreak = 0;
  const Glyph* prev = nullptr;
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = decodeUtf8(text, i);
    if (cp == '\n') {
      lines_.push_back({lineBegin, at, width});
      lineBegin = i;
      width = 0;
      prev = nullptr;
      breakAt = std::string_view::npos;
      continue;
    }
    if (cp == '\r') continue;
    const Glyph& g = glyph(f, cp);
    float advance = g.advance + kern(f, prev, g);
    // In a run of spaces the last one wins, so the recorded width may include earlier spaces; the
    // trimming at the end takes them off.
    if (cp == ' ') {
      breakAt = at;
      resumeAt = i;
      widthAtBreak = width;
    }
    // With advances of 10, no kerning and a limit of 35, "ab cd" reaches 30 after the space; 'c'
    // would make 40, so the line becomes bytes 0 to 2 with width 20 and reading resumes at byte 3.
    // A space never starts a break, and at > lineBegin leaves a character on the line even in a
    // box narrower than it, so the loop moves on.
    if (wrap && cp != ' ' && width + advance > maxWidth && at > lineBegin) {
      // A space at the very start of the line does not count, as breaking there would give an
      // empty line.
      if (breakAt != std::string_view::npos && breakAt > lineBegin) {
        lines_.push_back({lineBegin, breakAt, widthAtBreak});
        // Carry the word begun after the break on to the new line.
        lineBegin = resumeAt;
        // Goes back to reread the word, so its width and kerning are counted afresh from the new
        // line's start.
        i = resumeAt;
      } else {
        // No space to break at: the word is cut before this character, which is then read again on
        // the next line.
        lines_.push_back({lineBegin, at, width});
        lineBegin = at;
        i = at;
      }
      width = 0;
      prev = nullptr;
      breakAt = std::string_view::npos;
      continue;
    }
    width += advance;
    prev = &g;
  }
  lines_.push_back({lineBegin, text.size(), width});
  // Spaces at the end of a line do not count towards its width.
  for (Line& l : lines_) {
    // Stepping back by single bytes works because 0x20 never occurs inside a multi-byte UTF-8
    // sequence.
    size_t e = l.end;
    while (e > l.begin && text[e - 1] == ' ') --e;
    if (e != l.end) {
      float w = 0;
      const Glyph* p = nullptr;
      for (size_t k = l.begin; k < e;) {
        const Glyph& g = glyph(f, decodeUtf8(text, k));
        w += g.advance + kern(f, p, g);
        p = &g;
      }
      l.width = w;
      l.end = e;
    }
  }
}

void FontAtlas::findInk(const Glyph& g) const {
  const int x0 = static_cast<int>(g.uv.x), y0 = static_cast<int>(g.uv.y);
  const int w = std::min(static_cast<int>(g.size.x), width_ - x0), h = std::min(static_cast<int>(g.size.y), height_ - y0);
  // The bounds start inverted, so hix stays at 0 when no texel reaches the edge value. The upper
  // bounds are exclusive: ink in columns 6 to 20 gives 6 and 21.
  int lox = w, loy = h, hix = 0, hiy = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = pixels_.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(width_) + x0;
    for (int x = 0; x < w; ++x) {
      if (row[x] < kEdgeValue) continue;
      lox = std::min(lox, x);
      hix = std::max(hix, x + 1);
      loy = std::min(loy, y);
      hiy = std::max(hiy, y + 1);
    }
  }
  // A glyph too thin to have a texel on its edge keeps its whole bitmap.
  g.inkMin = hix > lox ? Vec2(lox, loy) : Vec2(0, 0);
  g.inkMax = hix > lox ? Vec2(hix, hiy) : g.size;
  g.inkFound = true;
}

float FontAtlas::measure(std::string_view text, float size, bool bold) {
  if (!loaded()) return 0;
  const Face& f = (bold && faces_[1].present) ? faces_[1] : faces_[0];
  // With wrapping off the width limit of 0 is not looked at.
  breakLines(text, f, 0, false);
  // ascent - descent is the face's height in bake pixels: 200 wide at size 24 with a height of 40
  // gives 120 screen pixels.
  return lines_.front().width * size / (f.ascent - f.descent);
}

void FontAtlas::layout(std::string_view text, const TextStyle& st, const Rect& box, std::vector<GlyphQuad>& out) {
  // Cleared before the early return, so lineCount() is 0 when nothing is laid out. The test
  // !(st.size > 0) also catches NaN.
  lines_.clear();
  if (!loaded() || text.empty() || !(st.size > 0) || !std::isfinite(st.size)) return;
  const Face& f = (st.bold && faces_[1].present) ? faces_[1] : faces_[0];
  const float s = st.size / (f.ascent - f.descent);
  // The box is converted to bake pixels to match the advances: at size 20, s is 0.5 and a box of
  // 300 allows 600.
  breakLines(text, f, box.size.x / s, st.wrap);
  const float blockHeight = st.size * static_cast<float>(lines_.size());
  float top = box.min.y;
  // Two lines of 24 in a box of 100 start 26 down. A block taller than its box gives a negative
  // shift and sticks out equally above and below.
  if (st.verticalAlign == TextVerticalAlign::Middle) top += (box.size.y - blockHeight) * 0.5f;
  if (st.verticalAlign == TextVerticalAlign::Bottom) top += box.size.y - blockHeight;
  const Vec2 atlas(width_, height_);
  const Vec2 reach(FontAtlas::reach(s * kBakeHeight));  // s: pixels per atlas texel
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& l = lines_[n];
    float x = box.min.x;
    if (st.align == TextAlign::Center) x += (box.size.x - l.width * s) * 0.5f;
    if (st.align == TextAlign::Right) x += box.size.x - l.width * s;
    const float baseline = top + st.size * static_cast<float>(n) + f.ascent * s;
    const Glyph* prev = nullptr;
    for (size_t i = l.begin; i < l.end;) {
      uint32_t cp = decodeUtf8(text, i);
      // breakLines() gives a carriage return no width either, so the pen agrees with the measured
      // line.
      if (cp == '\r') continue;
      const Glyph& g = glyph(f, cp);
      x += kern(f, prev, g) * s;
      if (g.size.x > 0) {
        if (!g.inkFound) findInk(g);
        // The rest of the bitmap's margin draws nothing, and would only cost pixels.
        const Vec2 lo = glm::max(g.inkMin - reach, Vec2(0)), hi = glm::min(g.inkMax + reach, g.size);
        GlyphQuad q;
        // Trimming moves the quad's corner and its atlas corner by the same lo, so the glyph stays
        // where the untrimmed bitmap would put it.
        q.min = Vec2(x + (g.offset.x + lo.x) * s, baseline + (g.offset.y + lo.y) * s);
        q.max = q.min + (hi - lo) * s;
        q.uvMin = (g.uv + lo) / atlas;
        q.uvMax = (g.uv + hi) / atlas;
        out.push_back(q);
      }
      x += g.advance * s;
      prev = &g;
    }
  }
}

}  // namespace pl
