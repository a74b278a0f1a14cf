// The font atlas as bytes: what the build bakes into the program and what a start keeps in
// the cache file. Read back with every size and place checked, so that a damaged or cut-off
// file is refused instead of drawing garbage or reading past its end.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/font_atlas.h"

namespace pl {

namespace {

// The last character marks the layout: a change to the fields or their order needs a new one, so
// that a file in the former layout is refused by restore instead of being misread.
constexpr char kMagic[8] = {'P', 'L', 'F', 'O', 'N', 'T', 'S', '2'};  // 2: with the kerning pairs
constexpr int kMaxHeight = 8192;
constexpr uint32_t kMaxGlyphs = 4096;
constexpr uint32_t kMaxKernPairs = 1u << 20;

// Appends the raw bytes of each value in the machine's own byte order, field by field, so no
// struct padding reaches the file.
class Writer {
 public:
  template <class T>
  void put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

// Walks the bytes front to back. at_ never passes the end, so the subtraction for what is left
// cannot wrap; a failed get or take leaves the position where it was.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
  template <class T>
  bool get(T& v) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  std::span<const uint8_t> take(size_t n) {
    if (bytes_.size() - at_ < n) return {};
    auto s = bytes_.subspan(at_, n);
    at_ += n;
    return s;
  }
  size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The shifts bring high bits down and the multiplication carries low bits up. Zero maps to zero,
// which is why contentHash combines its seed with constants first.
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

// For 45 bytes, one round feeds 32 into the four lanes, one 8-byte word goes into lane 0 and the
// last 5 bytes form the tail, padded with zeros. Words are read in the machine's byte order.
uint64_t contentHash(std::span<const std::byte> bytes, uint64_t seed) {
  constexpr uint64_t k1 = 0x9E3779B97F4A7C15ULL, k2 = 0xC2B2AE3D27D4EB4FULL;
  // Four lanes of 8 bytes each, independent of one another, so that the multiplications of
  // one step do not wait for the last: the fonts are hashed at every start.
  uint64_t lane[4] = {mix(seed ^ k1), mix(seed + k2), mix(seed ^ k2), mix(seed - k1)};
  const std::byte* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int j = 0; j < 4; ++j) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * j, 8);
      lane[j] = (lane[j] ^ (w * k1)) * k2;
      lane[j] ^= lane[j] >> 29;
    }
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    lane[0] = (lane[0] ^ (w * k1)) * k2;
    lane[0] ^= lane[0] >> 29;
  }
  uint64_t tail = 0;
  if (n > i) std::memcpy(&tail, p + i, n - i);
  // The length goes in because padding hides it: one zero byte and two zero bytes give the same
  // tail.
  uint64_t h = mix(tail * k1 + n);
  for (uint64_t l : lane) h = mix((h ^ mix(l)) * k1);
  return h;
}

// restore reads these fields back in the same order and widths, so the two must change together. A
// face that is absent gets its header with a glyph count of 0 and no kerning table.
std::vector<uint8_t> FontAtlas::serialize() const {
  Writer w;
  w.bytes.reserve(pixels_.size() + 32 * 1024);
  for (char c : kMagic) w.put(c);
  w.put(key());
  w.put(static_cast<uint32_t>(width_));
  w.put(static_cast<uint32_t>(height_));
  for (const Face& f : faces_) {
    w.put(static_cast<uint8_t>(f.present));
    w.put(f.ascent);
    w.put(f.descent);
    w.put(f.scale);
    w.put(static_cast<uint32_t>(f.present ? f.glyphs.size() : 0));
    if (!f.present) continue;
    for (const Glyph& g : f.glyphs) {
      w.put(g.codepoint);
      w.put(static_cast<int32_t>(g.index));
      for (float v : {g.advance, g.offset.x, g.offset.y, g.size.x, g.size.y, g.uv.x, g.uv.y}) w.put(v);
    }
    w.put(static_cast<uint32_t>(f.kerning.size()));
    for (const KernPair& k : f.kerning) {
      w.put(k.pair);
      w.put(k.advance);
    }
  }
  w.bytes.insert(w.bytes.end(), pixels_.begin(), pixels_.end());
  // The sum is worked out before put appends it, so it covers every byte ahead of itself.
  w.put(contentHash(std::as_bytes(std::span(w.bytes))));
  // bytes is a member of a local, which a plain return would copy.
  return std::move(w.bytes);
}

// Everything is parsed into locals and the atlas is changed only after the last check, so a
// refusal leaves it as it was, with the reason in why.
bool FontAtlas::restore(std::span<const uint8_t> bytes, std::optional<uint64_t> wantKey, bool checksum, std::string& why) {
  if (bytes.empty()) {
    why = "empty";
    return false;
  }
  // At least 24 bytes: magic, key and checksum. The body then holds 16 or more, so the reads of
  // magic and key below need no check.
  if (bytes.size() < sizeof(kMagic) + 2 * sizeof(uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    why = "not a font atlas";
    return false;
  }
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  const auto body = bytes.first(bytes.size() - sizeof sum);
  if (checksum && contentHash(std::as_bytes(body)) != sum) {
    why = "damaged or cut short: its checksum does not match";
    return false;
  }
  Reader r(body);
  r.take(sizeof(kMagic));
  uint64_t k = 0;
  uint32_t w = 0, h = 0;
  r.get(k);
  if (wantKey && k != *wantKey) {
    why = "made from other font files or settings";
    return false;
  }
  if (!r.get(w) || !r.get(h) || static_cast<int>(w) != width_ || h == 0 || h > kMaxHeight) {
    why = "its size is wrong";
    return false;
  }
  struct Read {
    bool present = false;
    float ascent = 0, descent = 0, scale = 0;
    std::vector<Glyph> glyphs;
    std::vector<KernPair> kerning;
  } read[2];
  // A NaN size or place fails its comparisons and an infinite one fails the upper bound; advance
  // and offset have no bounds, hence isfinite. In an atlas 512 wide, a glyph at x 500 may be 12
  // wide but not 13.
  const auto fits = [&](const Glyph& g) {
    const bool finite = std::isfinite(g.advance) && std::isfinite(g.offset.x) && std::isfinite(g.offset.y);
    return finite && g.size.x >= 0 && g.size.y >= 0 && g.uv.x >= 0 && g.uv.y >= 0 && g.uv.x + g.size.x <= w &&
           g.uv.y + g.size.y <= h;
  };
  for (int i = 0; i < 2; ++i) {
    Read& f = read[i];
    uint8_t present = 0;
    uint32_t n = 0;
    // The count is capped before it sizes the glyph vector.
    if (!r.get(present) || !r.get(f.ascent) || !r.get(f.descent) || !r.get(f.scale) || !r.get(n) || n > kMaxGlyphs) {
      why = "its glyph table is cut short";
      return false;
    }
    f.present = present != 0;
    // With a key wanted, the faces present must be the ones this atlas already has; without one,
    // the first is required and the second optional.
    const bool facesMatch = wantKey ? f.present == faces_[i].present : (i == 1 || f.present);
    // Written as a negation so that NaN metrics are refused too.
    if (!facesMatch || (f.present && !(f.ascent > f.descent && f.scale > 0))) {
      why = "its faces do not match the fonts";
      return false;
    }
    f.glyphs.resize(n);
    for (Glyph& g : f.glyphs) {
      int32_t index = 0;
      bool ok = r.get(g.codepoint) && r.get(index);
      // After the first failed read, ok stops the remaining ones. The order is that of serialize.
      for (float* v : {&g.advance, &g.offset.x, &g.offset.y, &g.size.x, &g.size.y, &g.uv.x, &g.uv.y}) ok = ok && r.get(*v);
      g.index = index;
      if (!ok || !fits(g)) {
        why = "a glyph lies outside the atlas";
        return false;
      }
    }
    const auto byCodepoint = [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; };
    // The '?' glyph is demanded here because the fallback search at the end dereferences its
    // result unchecked.
    if (f.present && (!std::is_sorted(f.glyphs.begin(), f.glyphs.end(), byCodepoint) ||
                      std::none_of(f.glyphs.begin(), f.glyphs.end(), [](const Glyph& g) { return g.codepoint == '?'; }))) {
      why = "its glyph table is out of order";
      return false;
    }
    if (!f.present) continue;
    uint32_t pairs = 0;
    // Dividing what is left by the 8 bytes of a pair avoids an overflowing product: 80 bytes left
    // allow at most 10 pairs.
    if (!r.get(pairs) || pairs > kMaxKernPairs || pairs > r.left() / (sizeof(uint32_t) + sizeof(float))) {
      why = "its kerning table is cut short";
      return false;
    }
    f.kerning.resize(pairs);
    uint32_t last = 0;
    for (uint32_t n = 0; n < pairs; ++n) {
      KernPair& k = f.kerning[n];
      // Pairs must rise strictly, so duplicates are refused; the first has no predecessor and may
      // be 0.
      if (!r.get(k.pair) || !r.get(k.advance) || !std::isfinite(k.advance) || std::abs(k.advance) > kBakeHeight ||
          (n > 0 && k.pair <= last)) {
        why = "its kerning table is out of order";
        return false;
      }
      last = k.pair;
    }
  }
  // Surplus bytes are refused as well as missing ones. The cast makes the product size_t rather
  // than 32-bit.
  if (r.left() != static_cast<size_t>(w) * h) {
    why = "its pixels are cut short";
    return false;
  }
  const auto px = r.take(r.left());
  pixels_.assign(px.begin(), px.end());
  height_ = static_cast<int>(h);
  for (int i = 0; i < 2; ++i) {
    Face& f = faces_[i];
    f.present = read[i].present;
    if (!f.present) continue;
    f.ascent = read[i].ascent;
    f.descent = read[i].descent;
    f.scale = read[i].scale;
    f.glyphs = std::move(read[i].glyphs);
    f.kerning = std::move(read[i].kerning);
    // Points into the face's own glyph vector, so it is set after the move and must be set again
    // whenever that vector is refilled.
    f.fallback = &*std::find_if(f.glyphs.begin(), f.glyphs.end(), [](const Glyph& g) { return g.codepoint == '?'; });
  }
  return true;
}

}  // namespace pl
