#include "platform/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/store_lock.h"

namespace pl {
namespace fs = std::filesystem;

struct Store::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* all = nullptr;
  ~Statements() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    sqlite3_finalize(all);
  }
};

namespace {

// `value` has no declared type, so SQLite keeps each value exactly as bound: the text "12"
// stays text and reads as the default through getInt (a typed column would convert it).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isLockError(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file's contents are broken, as opposed to the machine refusing to read or write them.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_SCHEMA ||
         primary == SQLITE_FORMAT;
}

const char* kindOfFile(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

// Resets a statement when a read or write is done with it. A statement left stepped would
// hold a read transaction open and keep the write-ahead log from being checkpointed.
struct ResetOnExit {
  sqlite3_stmt* s;
  ~ResetOnExit() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

void bindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs a statement that yields at most one text value (a pragma); returns the SQLite code.
int querySingleText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

std::string describe(sqlite3* db, int rc) {
  // The connection's message carries detail ("file is not a database"); fall back to the
  // code's text when the connection never opened.
  if (db && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// Renames a damaged store file (and its journal companions, which belong to it and would be
// replayed into a new file of the same name) to "<path>.corrupt-<n>". Returns the new name,
// or an empty string when it could not be moved.
std::string keepAside(const std::string& path, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec)) && !fs::is_symlink(fs::symlink_status(path, ec))) {
    reason = "it is not a regular file";
    return {};
  }
  std::string aside;
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) {
      aside = std::move(candidate);
      break;
    }
  }
  if (aside.empty()) {
    reason = "no free name to keep the old file under";
    return {};
  }
  fs::rename(path, aside, ec);
  if (ec) {
    reason = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::is_regular_file(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

// SQLite would open a file of garbage and, closing it again, truncate its "-wal" companion,
// which may be the only copy of the latest progress. A file without the database header is
// therefore refused before SQLite sees it. An empty file is a valid, empty database.
bool hasDatabaseHeader(const std::string& path, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return true;  // missing, or a folder: SQLite reports it
  if (fs::file_size(path, ec) == 0) return true;
  char header[16] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;  // unreadable: SQLite reports it with its own words
  const size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0) return true;
  reason = "file is not a database";
  return false;
}

// Whether a write-ahead log with commits sits beside the file: they are part of the store.
bool walHoldsCommits(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

bool readable(sqlite3* db) {
  std::string ignored;
  return querySingleText(db, "PRAGMA schema_version", ignored) == SQLITE_OK;
}

// A path as the file part of an SQLite URI: '?', '#' and '%' would end or change it.
std::string uriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

Store::Store() { openInMemory(); }

Store::~Store() { close(); }

void Store::close() {
  st_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  lock_.reset();  // after the connection: see lockStoreFile
  readOnly_ = false;
  unsaved_.clear();
  warnedTypes_.clear();
}

Store::Failure Store::fail(int code, std::string& reason) {
  reason = describe(db_, code);
  if (isLockError(code)) return Failure::Locked;
  return isDamage(code) ? Failure::Damaged : Failure::CannotWrite;
}

Store::Failure Store::tryOpen(const std::string& file, Access access, std::string& reason) {
  const bool memory = file == ":memory:";
  const bool readOnly = access == Access::ReadOnly;
  if (!memory) {
    if (!readOnly) {
      // The lock needs the file; an empty file is a valid, empty database.
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
      } else if (errno != EEXIST) {
        reason = std::strerror(errno);  // the folder's own reason (read-only, no permission, full)
        return Failure::CannotWrite;
      }
    }
    lock_ = lockStoreFile(file, !readOnly, reason);
    if (!lock_) return fs::exists(file) && reason.find("another run") != std::string::npos ? Failure::InUse
                                                                                            : Failure::CannotWrite;
    if (!hasDatabaseHeader(file, reason)) return Failure::Damaged;
  }
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, reason);
  if (readOnly && !walHoldsCommits(file) && !readable(db_)) {
    // Reading a WAL database needs its shared-memory file, which a read-only folder or a full
    // disk cannot give; with no log waiting to be replayed, the file alone holds everything,
    // and SQLite may read it as a file that nobody changes.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::string uri = "file:" + uriPath(file) + "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return fail(rc, reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another connection's commit ends well within this; a lock held longer belongs to a
  // program that keeps the file, and waiting on it would freeze the game.
  sqlite3_busy_timeout(db_, 250);
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return Failure::CannotWrite;
  }
  if (!readOnly) {
    // Durability: in WAL mode a commit has appended its pages to the log with write() before
    // sqlite3_step returns. Killing the process (SIGKILL, a crash) cannot take back data the
    // kernel already holds, so every returned write survives it; synchronous=NORMAL skips the
    // fsync per commit (a frame hitch on slow flash) at the price of losing the last commits,
    // never consistency, on a power cut. Without WAL (file systems lacking shared memory) the
    // rollback journal with synchronous=FULL gives the same guarantee.
    std::string mode;
    rc = querySingleText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, reason);
    const bool wal = mode == "wal";
    rc = sqlite3_exec(db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, reason);
  }
  std::string check;
  rc = querySingleText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, reason);
  if (check != "ok") {
    reason = "integrity check failed: " + check;
    return Failure::Damaged;
  }
  if (!readOnly) {
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, reason);
  }
  if (!prepare(reason)) return Failure::Damaged;
  readOnly_ = readOnly;
  return Failure::None;
}

bool Store::prepare(std::string& reason) {
  st_ = std::make_unique<Statements>();
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } const statements[] = {
      {&st_->get, "SELECT value FROM kv WHERE key = ?1"},
      {&st_->set, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&st_->all, "SELECT key, value FROM kv ORDER BY key"},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      reason = std::string("the store table has an unexpected form: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

Store::OpenResult Store::open(const std::string& path) {
  close();
  if (path.empty()) {
    log::error("Store: no file given; using an in-memory store, progress will not be saved");
    openInMemory();
    return OpenResult::InMemoryFallback;
  }
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    // A folder, a device or a pipe is someone else's: opening or renaming it would do harm.
    log::error("Store '{}' is {}, not a store file; it is left alone and progress of this run will not be saved",
               path, kindOfFile(status.type()));
    openInMemory();
    return OpenResult::InMemoryFallback;
  }
  const fs::path folder = fs::path(path).parent_path();
  if (!existed && !folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      log::error("Store '{}': cannot create its folder: {}; progress of this run will not be saved", path,
                 ec.message());
      openInMemory();
      return OpenResult::InMemoryFallback;
    }
  }
  std::string reason;
  const Failure failure = tryOpen(path, Access::ReadWrite, reason);
  if (failure == Failure::None) {
    path_ = path;
    return existed ? OpenResult::Opened : OpenResult::Created;
  }
  close();
  return openAfterFailure(path, existed, failure, reason);
}

Store::OpenResult Store::openAfterFailure(const std::string& path, bool existed, Failure failure,
                                          const std::string& reason) {
  auto fallBack = [&] {
    openInMemory();
    return OpenResult::InMemoryFallback;
  };
  std::error_code ec;
  switch (failure) {
    case Failure::None:
      break;
    case Failure::Locked:
      log::error("Store '{}' is locked by another program ({}); progress of this run will not be saved", path,
                 reason);
      return fallBack();
    case Failure::InUse:
      log::error("Store '{}' is in use by another run of the game; progress of this run will not be saved", path);
      return fallBack();
    case Failure::CannotWrite: {
      if (!existed || !fs::exists(path, ec)) {
        if (!existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) fs::remove(path, ec);
        log::error("Store '{}' cannot be created: {}; progress of this run will not be saved", path, reason);
        return fallBack();
      }
      // The file is as good as it was: show its progress, and keep this run's in memory.
      std::string readReason;
      if (tryOpen(path, Access::ReadOnly, readReason) == Failure::None) {
        path_ = path;
        log::warn("Store '{}' cannot be written ({}); the saved progress is shown, but this run's will not be saved",
                  path, reason);
        return OpenResult::ReadOnly;
      }
      close();
      log::error("Store '{}' cannot be used ({}); it is left as it is and progress of this run will not be saved",
                 path, readReason.empty() ? reason : readReason);
      return fallBack();
    }
    case Failure::Damaged:
      break;
  }
  std::string moveReason;
  const std::string aside = keepAside(path, moveReason);
  if (aside.empty()) {
    log::error("Store '{}' is unusable ({}) and cannot be moved aside ({}); progress of this run will not be saved",
               path, reason, moveReason);
    return fallBack();
  }
  log::error("Store '{}' is unusable ({}); kept it as '{}' and started a fresh store", path, reason, aside);
  std::string freshReason;
  if (tryOpen(path, Access::ReadWrite, freshReason) != Failure::None) {
    close();
    log::error("Store '{}': a fresh store cannot be made either ({}); progress of this run will not be saved",
               path, freshReason);
    return fallBack();
  }
  path_ = path;
  return OpenResult::Replaced;
}

void Store::openInMemory() {
  close();
  path_.clear();
  std::string reason;
  if (tryOpen(":memory:", Access::ReadWrite, reason) != Failure::None) {
    // Only a machine out of memory gets here; every read then gives its default.
    log::error("Store: cannot even make an in-memory store: {}", reason);
    close();
  }
}

const StoreValue* Store::unsaved(std::string_view key) const {
  if (unsaved_.empty()) return nullptr;
  auto it = unsaved_.find(key);
  return it == unsaved_.end() ? nullptr : &it->second;
}

bool Store::readRow(std::string_view key) const {
  if (!st_) return false;
  bindKey(st_->get, key);
  const int rc = sqlite3_step(st_->get);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    log::error("Store '{}': cannot read '{}': {}", path_.empty() ? "(in memory)" : path_, key, sqlite3_errmsg(db_));
  return false;
}

void Store::warnWrongType(std::string_view key, const char* wanted) const {
  // Once per key: a behaviour may read the same key every level.
  if (warnedTypes_.find(key) != warnedTypes_.end()) return;
  warnedTypes_.emplace(key);
  log::warn("Store '{}': '{}' does not hold {}; reading the default", path_.empty() ? "(in memory)" : path_, key,
            wanted);
}

int32_t Store::getInt(std::string_view key, int32_t def) const {
  if (const StoreValue* v = unsaved(key)) return std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : def;
  if (!st_) return def;
  ResetOnExit reset{st_->get};
  if (!readRow(key)) return def;
  if (sqlite3_column_type(st_->get, 0) != SQLITE_INTEGER) {
    warnWrongType(key, "an integer");
    return def;
  }
  const sqlite3_int64 v = sqlite3_column_int64(st_->get, 0);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    log::warn("Store '{}': '{}' holds {}, beyond a 32-bit integer; reading the default", path_, key, v);
    return def;
  }
  return static_cast<int32_t>(v);
}

std::string Store::getString(std::string_view key, std::string_view def) const {
  if (const StoreValue* v = unsaved(key))
    return std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(def);
  if (!st_) return std::string(def);
  ResetOnExit reset{st_->get};
  if (!readRow(key)) return std::string(def);
  if (sqlite3_column_type(st_->get, 0) != SQLITE_TEXT) {
    warnWrongType(key, "text");
    return std::string(def);
  }
  const auto* text = static_cast<const char*>(sqlite3_column_blob(st_->get, 0));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st_->get, 0)));
}

bool Store::hasKey(std::string_view key) const {
  if (unsaved(key)) return true;
  if (!st_) return false;
  ResetOnExit reset{st_->get};
  return readRow(key);
}

bool Store::write(std::string_view key, const StoreValue& value) {
  if (!st_) return false;
  sqlite3_stmt* s = st_->set;
  ResetOnExit reset{s};
  bindKey(s, key);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(s, 2, *i);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return sqlite3_step(s) == SQLITE_DONE;
}

void Store::retryUnsaved() {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    if (!write(it->first, it->second)) return;  // still failing: keep the rest for later
    it = unsaved_.erase(it);
  }
}

void Store::put(std::string_view key, StoreValue value) {
  if (readOnly_) {  // said once, when opened
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  if (!write(key, value)) {
    log::error("Store '{}': cannot save '{}': {}; kept for this run only", path_.empty() ? "(in memory)" : path_, key,
               db_ ? sqlite3_errmsg(db_) : "no store");
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  if (!unsaved_.empty()) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    retryUnsaved();
  }
}

void Store::setInt(std::string_view key, int32_t value) { put(key, value); }

void Store::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

std::vector<StoreEntry> Store::entries() const {
  std::vector<StoreEntry> out;
  if (st_) {
    sqlite3_stmt* s = st_->all;
    ResetOnExit reset{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
        out.push_back({std::move(key), static_cast<int64_t>(sqlite3_column_int64(s, 1))});
      } else {
        const auto* t = static_cast<const char*>(sqlite3_column_blob(s, 1));
        out.push_back({std::move(key), std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)))});
      }
    }
    if (rc != SQLITE_DONE) log::error("Store '{}': cannot list the keys: {}", path_, sqlite3_errmsg(db_));
  }
  if (unsaved_.empty()) return out;
  // Both lists are sorted: merge them in one pass, the unsaved value winning.
  std::vector<StoreEntry> merged;
  merged.reserve(out.size() + unsaved_.size());
  auto listed = [](const StoreValue& v) -> decltype(StoreEntry::value) {
    if (const auto* i = std::get_if<int32_t>(&v)) return int64_t{*i};
    return std::get<std::string>(v);
  };
  auto row = out.begin();
  for (const auto& [key, value] : unsaved_) {
    while (row != out.end() && row->key < key) merged.push_back(std::move(*row++));
    if (row != out.end() && row->key == key) ++row;
    merged.push_back({key, listed(value)});
  }
  while (row != out.end()) merged.push_back(std::move(*row++));
  return merged;
  return out;
}

}  // namespace pl
