#pragma once
// The UI's fonts: signed-distance glyphs of a regular and a bold face packed into one
// single-channel atlas, and text layout (alignment, line breaks, word wrap) into glyph quads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace pl {

// The atlas baked when the program was built (empty when it was built without one).
std::span<const uint8_t> builtInFontAtlas();

// One glyph to draw: a screen rectangle and its part of the atlas (texels, 0–1).
struct GlyphQuad {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

struct TextStyle {
  float size = 24;  // height of a line, pixels
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool bold = false;
  bool wrap = true;  // break lines wider than the box at spaces (or inside a long word)
};

class FontAtlas {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Distance-field range: 0.5 is the glyph's edge, and the field falls to 0 this many
  // atlas texels outside it.
  static constexpr int kSpread = 6;
  static constexpr int kEdgeValue = 128;  // the field's value on the edge (0.5)
  static constexpr float kBakeHeight = 40.0f;  // ascent to descent, atlas texels
  // A glyph's quad reaches only as far round its ink as the letters' shader can draw: in atlas
  // texels, the edge may lie a texel past the last texel inside it and the filtering blends
  // texels a diagonal apart, with a texel to spare (3.5 in all); on screen, the shader smooths
  // over at most 1.06 pixels outside the edge (0.75 × fwidth of a field that falls by
  // 1/kSpread of a half per texel, along a diagonal). Never past the bitmap's own margin.
  static constexpr float kInkReach = 3.5f;
  static constexpr float kSmoothPixels = 1.1f;
  static float reach(float size) {  // of a quad round the ink, atlas texels
    return std::min(static_cast<float>(kSpread), kInkReach + kSmoothPixels * kBakeHeight / size);
  }
  static float margin(float size) { return reach(size) * size / kBakeHeight; }  // the same in pixels

  // Reads both faces and takes their glyphs from the atlas built into the program when it was
  // made from these very font files, else from the cache file, else bakes them (the slow
  // part: a tenth of a second) and keeps the result in the cache file. A missing bold face
  // falls back to the regular one. With no font file at all the built-in atlas is used as it
  // is: it carries all that layout needs (metrics, glyphs, kerning), so a build may ship no
  // fonts (the web page ships none); without it too, texts lay out as nothing. Problems are
  // logged; false when nothing loaded.
  bool load(const std::string& regularPath = kRegularPath, const std::string& boldPath = kBoldPath) {
    return load(builtInFontAtlas(), regularPath, boldPath);
  }
  // The same with another atlas standing for the built-in one (empty for none).
  bool load(std::span<const uint8_t> builtIn, const std::string& regularPath, const std::string& boldPath);
  bool loaded() const { return faces_[0].present; }
  enum class Source { None, BuiltIn, Cache, Baked };
  Source source() const { return source_; }  // where the last load found its glyphs

  // Where load() keeps a baked atlas for the next start (beside the player's store); empty
  // (the default) for nowhere. A cache that is damaged, or made from other font files or
  // settings, is baked afresh.
  static void setCacheFile(std::string path);
  // The loaded atlas as bytes, for the cache and the built-in atlas; they hold a hash of the
  // font files and the bake settings, and a checksum.
  std::vector<uint8_t> serialize() const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // width × height, row 0 at the top

  // Appends the glyphs of `text` laid out in `box` (screen pixels, y down). UTF-8; bytes that
  // are not valid UTF-8 and characters the font lacks draw as '?'. Reuses the caller's vector.
  void layout(std::string_view text, const TextStyle& style, const Rect& box, std::vector<GlyphQuad>& out);
  // The width of one line of text at a size, without wrapping (up to the first line break).
  float measure(std::string_view text, float size, bool bold = false);
  int lineCount() const { return static_cast<int>(lines_.size()); }  // of the last layout

 private:
  struct Glyph {
    uint32_t codepoint = 0;
    int index = 0;        // in the font, for kerning
    float advance = 0;    // bake pixels
    Vec2 offset{0, 0};    // of the bitmap's top left from the pen on the baseline
    Vec2 size{0, 0};      // bitmap, texels
    Vec2 uv{0, 0};        // top left in the atlas, texels
    // The ink: the texels on or inside the edge, from the bitmap's top left (texels). Worked
    // out from the atlas the first time the glyph is laid out, never stored with it.
    mutable Vec2 inkMin{0, 0}, inkMax{0, 0};
    mutable bool inkFound = false;
  };
  // The kerning of one pair of glyphs (their indexes in the font, left << 16 | right), taken
  // from the font when it is baked so that laying out needs no font file.
  struct KernPair {
    uint32_t pair;
    float advance;  // bake pixels
  };
  struct Face {
    bool present = false;  // usable glyphs, from the font file or an atlas
    std::vector<unsigned char> data;  // the font file, when it was read
    std::vector<Glyph> glyphs;  // sorted by code point
    std::vector<KernPair> kerning;  // sorted by pair; pairs that kern by nothing are left out
    float ascent = 0, descent = 0;  // bake pixels, descent negative
    float scale = 0;                // font units to bake pixels
    const Glyph* fallback = nullptr;
    void* info = nullptr;           // stbtt_fontinfo
  };
  struct Line {
    size_t begin, end;  // bytes of the text
    float width;        // bake pixels
  };
  bool readFace(Face& face, const std::string& path, std::string& why);
  void bakeKerning(Face& face);
  void findInk(const Glyph& g) const;
  bool bakeFace(Face& face, const std::string& path, int& penX, int& penY, int& rowHeight);
  void bakeAll();
  uint64_t key() const;  // of the font files and the bake settings
  // Takes glyphs and pixels from serialized bytes made for `key`; false with the reason when
  // they are not usable (nothing is changed then). The checksum is for files: the program's
  // own built-in atlas cannot be damaged on disk behind its back. Without a key (no font
  // files to compare with) the faces are taken as the bytes have them.
  bool restore(std::span<const uint8_t> bytes, std::optional<uint64_t> key, bool checksum, std::string& why);
  const Glyph& glyph(const Face& f, uint32_t codepoint) const;
  float kern(const Face& f, const Glyph* prev, const Glyph& g) const;
  void breakLines(std::string_view text, const Face& f, float maxWidth, bool wrap);

  Face faces_[2];
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  Source source_ = Source::None;
  std::vector<Line> lines_;

 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
};

// A fast 64-bit hash of bytes (not for security: it tells a changed font file from the one an
// atlas was baked from, or a damaged cache from a whole one).
uint64_t contentHash(std::span<const std::byte> bytes, uint64_t seed = 0);

// Decodes the UTF-8 code point at `i` and moves `i` past it; invalid or cut-off sequences
// give U+FFFD and move one byte.
uint32_t decodeUtf8(std::string_view s, size_t& i);

}  // namespace pl
