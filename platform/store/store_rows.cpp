/*
 * Brings the key and value rows of another store file into an open database without writing to
 * that file. copyStoreRows() first tries a private copy in a scratch folder: openCopy() duplicates
 * the file and its log, intact() checks the result, and copyRows() transfers the rows in one
 * transaction. A copy that fails its check is taken again, up to the attempt limit. A file that is
 * too big, or that cannot be copied, is opened in place and goes through the same check and
 * transfer.
 */
#include "platform/store/store_rows.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/store/store_header.h"

namespace pl {
namespace fs = std::filesystem;
namespace {

// A store is a few kilobytes; a file far beyond that is read in place rather than copied.
constexpr std::uintmax_t kMaxCopyBytes = 64u << 20;
constexpr int kCopyAttempts = 3;  // a copy taken while another run commits may be torn

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "passline-store-XXXXXX").string();
    // mkdtemp() replaces the X's in the pattern's own buffer, so the pattern then holds the real
    // folder name. An empty path_ means no folder was made, and the destructor then removes
    // nothing.
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool made() const { return !path_.empty(); }
  std::string file(const char* name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

struct Connection {
  sqlite3* db = nullptr;
  // SQLite usually hands back a handle even when opening fails, so closing belongs here and not on
  // the success path. Closing null does nothing.
  ~Connection() { sqlite3_close_v2(db); }
};

bool copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  // The copy is this run's own, whatever the original's mode: SQLite replays a log into it.
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
  return !ec;
}

std::uintmax_t sizeOr0(const std::string& path) {
  std::error_code ec;
  const auto n = fs::file_size(path, ec);
  return ec ? 0 : n;
}

// Opens a private copy of the file and its log; null when no copy could be made.
bool openCopy(const std::string& path, const ScratchFolder& scratch, Connection& c) {
  const std::string copy = scratch.file("store.db");
  std::error_code ec;
  // Companions of an earlier attempt must go first, or SQLite could apply an old log to the new
  // copy.
  fs::remove(copy + "-wal", ec);
  fs::remove(copy + "-shm", ec);
  if (!copyFile(path, copy)) return false;
  const bool withLog = sizeOr0(path + "-wal") > 0 && copyFile(path + "-wal", copy + "-wal");
  // The repaired version follows what was copied: 2 (write-ahead log) if a log came along,
  // otherwise 1.
  if (readStoreHeader(copy).kind == StoreHeader::Kind::BadVersions && !setStoreVersionBytes(copy, withLog ? 2 : 1))
    return false;
  return sqlite3_open_v2(copy.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
}

bool openInPlace(const std::string& path, Connection& c, std::string& reason) {
  // Bad version bytes can be repaired only in a copy; here the file is the original and must stay
  // unwritten.
  if (readStoreHeader(path).kind == StoreHeader::Kind::BadVersions) {
    reason = "its header is damaged and no copy could be made to repair";
    return false;
  }
  const std::string uri = immutableUri(path);
  if (sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(c.db);
    return false;
  }
  return true;
}

bool intact(sqlite3* db, std::string& reason) {
  sqlite3_stmt* s = nullptr;
  bool ok = false;
  // quick_check yields a single row "ok" for a sound database and otherwise rows of problems, of
  // which the first becomes the reason.
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    ok = text && std::string(text) == "ok";
    if (!ok) reason = std::string("integrity check failed: ") + (text ? text : "");
  } else {
    reason = sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  return ok;
}

bool hasKvTable(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", -1, &s, nullptr) ==
      SQLITE_OK)
    found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return found;
}

bool copyRows(sqlite3* from, sqlite3* target, std::string& reason) {
  if (!hasKvTable(from)) return true;  // a store that never got its table holds nothing
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* put = nullptr;
  bool ok = sqlite3_prepare_v2(from, "SELECT key, value FROM kv", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(target, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &put,
                               nullptr) == SQLITE_OK &&
            sqlite3_exec(target, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  // A non-null read statement means the source query compiled, so the error lies with the target.
  if (!ok) reason = sqlite3_errmsg(read ? target : from);
  int rc = SQLITE_DONE;
  while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
    // Binding the value object itself keeps its SQLite type, so blobs and numbers need no
    // conversion.
    sqlite3_bind_value(put, 1, sqlite3_column_value(read, 0));
    sqlite3_bind_value(put, 2, sqlite3_column_value(read, 1));
    ok = sqlite3_step(put) == SQLITE_DONE;
    // The statement has to be reset before the next row can be bound to it.
    sqlite3_reset(put);
    if (!ok) reason = sqlite3_errmsg(target);
  }
  // Tells a read error from the normal end of the rows. A failed insert leaves ok false, so its
  // reason is not overwritten here.
  if (ok && rc != SQLITE_DONE) {
    ok = false;
    reason = sqlite3_errmsg(from);
  }
  sqlite3_finalize(read);
  sqlite3_finalize(put);
  // Autocommit is off only while a transaction is open; if BEGIN never succeeded, or SQLite
  // already rolled back by itself, there is nothing to end.
  if (!sqlite3_get_autocommit(target))
    sqlite3_exec(target, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

}  // namespace

bool copyStoreRows(sqlite3* target, const std::string& path, std::string& reason) {
  // File and log count together against the 64 MiB limit; a missing log counts as 0.
  const bool small = sizeOr0(path) + sizeOr0(path + "-wal") <= kMaxCopyBytes;
  ScratchFolder scratch;
  if (small && scratch.made()) {
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
      // Declared inside the loop so that the connection closes before the next attempt replaces
      // its files, and before the scratch folder is removed.
      Connection c;
      if (!openCopy(path, scratch, c)) break;  // the scratch disk is full: read in place
      if (intact(c.db, reason)) return copyRows(c.db, target, reason);
    }
    // A reason here means copies were made but failed their check, so the call ends. Reading in
    // place is left for when copying itself failed, which sets no reason; the caller should
    // therefore pass an empty string.
    if (!reason.empty()) return false;
  }
  Connection c;
  return openInPlace(path, c, reason) && intact(c.db, reason) && copyRows(c.db, target, reason);
}

}  // namespace pl
