/*
 * Reads and repairs the leading bytes of an SQLite file with plain stdio. readStoreHeader() sorts
 * a file into a kind; repairHeaderForRollbackJournal() acts on that kind and patches the two
 * version bytes through setStoreVersionBytes(). No file stays open between calls.
 */
#include "platform/store/store_header.h"

#include <cstdio>
#include <cstring>

namespace pl {
namespace {

constexpr long kVersionOffset = 18;
constexpr long kApplicationIdOffset = 68;
constexpr size_t kHeaderSize = 100;

bool knownVersion(uint8_t v) { return v == 1 || v == 2; }

}  // namespace

StoreHeader readStoreHeader(const std::string& path) {
  StoreHeader h;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return h;
  unsigned char bytes[kHeaderSize] = {};
  const size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  if (n == 0) {
    h.kind = StoreHeader::Kind::Empty;
    return h;
  }
  // Comparing 16 bytes takes in the string's closing zero, which is part of the magic.
  if (n < kHeaderSize || std::memcmp(bytes, "SQLite format 3", 16) != 0) {
    h.kind = StoreHeader::Kind::NotADatabase;
    return h;
  }
  h.writeVersion = bytes[kVersionOffset];
  h.readVersion = bytes[kVersionOffset + 1];
  const unsigned char* id = bytes + kApplicationIdOffset;
  // Stored big-endian: bytes 0, 0, 1, 2 give 258. Widening first keeps the shift by 24 out of
  // signed int.
  h.applicationId = uint32_t{id[0]} << 24 | uint32_t{id[1]} << 16 | uint32_t{id[2]} << 8 | uint32_t{id[3]};
  h.kind = knownVersion(h.writeVersion) && knownVersion(h.readVersion) ? StoreHeader::Kind::Fine
                                                                        : StoreHeader::Kind::BadVersions;
  return h;
}

bool setStoreVersionBytes(const std::string& path, uint8_t version) {
  // "r+b" neither creates nor truncates, so a missing file fails here.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return false;
  const unsigned char bytes[2] = {version, version};
  bool ok = std::fseek(f, kVersionOffset, SEEK_SET) == 0 && std::fwrite(bytes, 1, 2, f) == 2;
  // fclose() comes first so that it runs even after a failed write; buffered bytes may fail only
  // there.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool repairHeaderForRollbackJournal(const std::string& path) {
  const StoreHeader h = readStoreHeader(path);
  const bool wrong = h.kind == StoreHeader::Kind::BadVersions ||
                     (h.kind == StoreHeader::Kind::Fine && (h.writeVersion != 1 || h.readVersion != 1));
  return wrong && setStoreVersionBytes(path, 1);
}

std::string immutableUri(const std::string& path) {
  // '?', '#' and '%' would end or change the file part of the URI.
  std::string out = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      // Room for a percent sign, two hex digits and the closing zero: '?' becomes %3F.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "?immutable=1";
}

}  // namespace pl
