#pragma once
// The first 100 bytes of an SQLite file, read without SQLite: whether the file is a database
// at all, whether its format version bytes (offsets 18 and 19) are ones SQLite writes, and
// which program's file it is (the application id at offset 68). SQLite meets a bad version
// byte by opening the file read-only or not at all, so a single flipped byte would otherwise
// stop every later save without a word.
#include <cstdint>
#include <string>

namespace pl {

struct StoreHeader {
  enum class Kind {
    Missing,       // no file, or one that cannot be read here (SQLite says why)
    Empty,         // zero bytes: a valid, empty database
    NotADatabase,  // no "SQLite format 3" magic
    BadVersions,   // the magic is there, the version bytes are not 1 (rollback) or 2 (WAL)
    Fine,
  };
  Kind kind = Kind::Missing;
  uint8_t writeVersion = 0, readVersion = 0;
  uint32_t applicationId = 0;
};

StoreHeader readStoreHeader(const std::string& path);

// Sets both version bytes to `version` (1: rollback journal, 2: write-ahead log) in place;
// false when the file could not be written.
bool setStoreVersionBytes(const std::string& path, uint8_t version);

// For a file system that cannot give SQLite shared memory (the web page's): a store there
// must be in rollback-journal form, since SQLite refuses to open a WAL file without shared
// memory. Repairs the version bytes of a store found with any others; true when it did.
bool repairHeaderForRollbackJournal(const std::string& path);

// The file as an SQLite URI that opens it immutable: read as it stands, with no locks, no
// journal replayed and nothing created beside it.
std::string immutableUri(const std::string& path);

}  // namespace pl
