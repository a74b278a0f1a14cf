#include "platform/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/file_mirror.h"
#include "platform/store/store_header.h"
#include "platform/store/store_lock.h"
#include "platform/store/store_rows.h"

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

// Whether this run may write the file and its folder, on a disk with room: then a store that
// SQLite opens read-only (or cannot open) has a damaged header, not a machine that refuses.
bool writableHere(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) return false;
  struct statvfs disk{};
  if (::statvfs(folder.c_str(), &disk) != 0) return false;
  return (disk.f_flag & ST_RDONLY) == 0 && disk.f_bavail > 0;
}

// A read-only run of an older game left its companions with the file's read-only mode; once
// the file is writable again they would fail every save. They are this run's to fix: it holds
// the file's lock, and only the game uses them.
void makeCompanionsWritable(const std::string& path) {
  if (::access(path.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string companion = path + suffix;
    struct stat st{};
    if (::stat(companion.c_str(), &st) == 0 && ::access(companion.c_str(), W_OK) != 0 && st.st_uid == ::geteuid())
      ::chmod(companion.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
  }
}

// Another program's database: another application id, or tables beside the store's own.
// Read from the file as it stands (immutable: nothing is created beside it) before any
// connection that could write it is made. Empty when it is the game's, or an empty file.
std::string foreignReason(const std::string& path, const StoreHeader& header) {
  if (header.applicationId != 0 && header.applicationId != static_cast<uint32_t>(Store::kApplicationId)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "it is another program's database (application id 0x%08x)", header.applicationId);
    return buf;
  }
  sqlite3* db = nullptr;
  const std::string uri = immutableUri(path);
  std::string reason;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'kv') LIMIT 1", -1,
                           &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      reason = std::string("it is another program's database (it holds '") + (name ? name : "") + "')";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return reason;
}

// What the player is told when a write fails.
std::string writeProblemText(int code, int sysErrno) {
  const int primary = code & 0xff;
  if (sysErrno == EFBIG) return "the file has reached its size limit";
  if (primary == SQLITE_FULL || sysErrno == ENOSPC || sysErrno == EDQUOT)
    return fileMirrorInstalled() ? "the browser's storage is full" : "the disk is full";
  if (primary == SQLITE_READONLY || sysErrno == EROFS || sysErrno == EACCES || sysErrno == EPERM)
    return "the file is read-only";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using the file";
  if (primary == SQLITE_IOERR) return fileMirrorInstalled() ? "the browser refused to keep it" : "the disk reported an error";
  return "the file cannot be written";
}

std::string openProblemText(const std::string& reason) {
  if (reason.find("No space") != std::string::npos || reason.find("full") != std::string::npos)
    return "the disk is full";
  if (reason.find("too large") != std::string::npos || reason.find("size limit") != std::string::npos)
    return "the file has reached its size limit";
  if (reason.find("Permission") != std::string::npos || reason.find("read-only") != std::string::npos ||
      reason.find("readonly") != std::string::npos)
    return "the file is read-only";
  return "the file cannot be written";
}

}  // namespace

Store::Store() { openInMemory(); }

Store::~Store() { close(); }

const char* Store::statusName(Status s) {
  switch (s) {
    case Status::Saving: return "saving";
    case Status::Memory: return "memory";
    case Status::ReadOnly: return "read-only";
    case Status::NotSaved: return "not-saved";
    case Status::SaveFailed: return "failing";
  }
  return "?";
}

Store::Status Store::status() const {
  if (!problem_.empty()) return readOnly_ ? Status::ReadOnly : Status::NotSaved;
  if (path_.empty()) return Status::Memory;
  return unsaved_.empty() ? Status::Saving : Status::SaveFailed;
}

const std::string& Store::problem() const {
  static const std::string none;
  if (!problem_.empty()) return problem_;
  return status() == Status::SaveFailed ? writeProblem_ : none;
}

void Store::markNotSaved(std::string why) {
  openInMemory();
  problem_ = std::move(why);
}

void Store::close() {
  if (depth_ > 0) abandonTransaction();
  st_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  lock_.reset();  // after the connection: see lockStoreFile
  readOnly_ = false;
  problem_.clear();
  writeProblem_.clear();
  depth_ = 0;
  txFailed_ = false;
  pending_.clear();
  newCompanions_.clear();
  unsaved_.clear();
  warnedTypes_.clear();
}

Store::Failure Store::fail(int code, std::string& reason) {
  reason = describe(db_, code);
  // SQLite's words ("disk I/O error") hide the cause the player should hear (a size limit).
  openProblem_ = writeProblemText(code, db_ ? sqlite3_system_errno(db_) : 0);
  if (isLockError(code)) return Failure::Locked;
  return isDamage(code) ? Failure::Damaged : Failure::CannotWrite;
}

Store::Failure Store::tryOpen(const std::string& file, std::string& reason) {
  const bool memory = file == ":memory:";
  if (!memory) return tryOpenFile(file, reason);
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, reason);
  sqlite3_extended_result_codes(db_, 1);
  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, reason);
  return prepare(reason) ? Failure::None : Failure::Damaged;
}

Store::Failure Store::tryOpenFile(const std::string& file, std::string& reason) {
  // The lock needs the file; an empty file is a valid, empty database.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    reason = std::strerror(errno);  // the folder's own reason (read-only, no permission, full)
    return Failure::CannotWrite;
  }
  lock_ = lockStoreFile(file, true, reason);
  if (!lock_)
    return fs::exists(file) && reason.find("another run") != std::string::npos ? Failure::InUse : Failure::CannotWrite;

  // SQLite would open a file of garbage and, closing it again, truncate its "-wal" companion,
  // which may be the only copy of the latest progress: the header is checked first.
  StoreHeader header = readStoreHeader(file);
  if (fileMirrorCovers(file) && repairHeaderForRollbackJournal(file)) {
    // The mirror's file layer has no shared memory, so SQLite cannot open a file marked as
    // WAL there at all, and one of its damaged bytes would be kept aside with every row. A
    // store there never has a log to lose: the bytes are set back and the rows stay.
    log::warn("Store '{}': its header named a form this storage cannot keep (format bytes {} and {}); repaired", file,
              header.writeVersion, header.readVersion);
    header = readStoreHeader(file);
  }
  if (header.kind == StoreHeader::Kind::NotADatabase) {
    reason = "file is not a database";
    return Failure::Damaged;
  }
  if (header.kind == StoreHeader::Kind::BadVersions) {
    reason = "its header is damaged (format bytes " + std::to_string(header.writeVersion) + " and " +
             std::to_string(header.readVersion) + ")";
    return Failure::Damaged;
  }
  if (header.kind == StoreHeader::Kind::Fine) {
    reason = foreignReason(file, header);
    if (!reason.empty()) return Failure::Foreign;
  }
  makeCompanionsWritable(file);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec;
    if (!fs::exists(file + suffix, ec)) newCompanions_.push_back(file + suffix);
  }

  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, reason);
  sqlite3_extended_result_codes(db_, 1);
  // Another connection's commit ends well within this; a lock held longer belongs to a
  // program that keeps the file, and waiting on it would freeze the game.
  sqlite3_busy_timeout(db_, 250);
  // A read-write open that SQLite turns read-only, or a first read it cannot do, on a file
  // and folder that this run may write: the file is at fault, not the machine.
  auto damagedIfWritable = [&](Failure f) {
    const int primary = sqlite3_extended_errcode(db_) & 0xff;
    const bool refused = f == Failure::CannotWrite && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN);
    return refused && writableHere(file) ? Failure::Damaged : f;
  };
  if (sqlite3_db_readonly(db_, "main") == 1) {
    if (writableHere(file)) {
      reason = "SQLite opens it read-only although it can be written";
      return Failure::Damaged;
    }
    reason = "the file is read-only";
    return Failure::CannotWrite;
  }
  // Durability: in WAL mode a commit has appended its pages to the log with write() before
  // sqlite3_step returns. Killing the process (SIGKILL, a crash) cannot take back data the
  // kernel already holds, so every returned write survives it; synchronous=NORMAL skips the
  // fsync per commit (a frame hitch on slow flash) at the price of losing the last commits,
  // never consistency, on a power cut. Without WAL (file systems lacking shared memory) the
  // rollback journal with synchronous=FULL gives the same guarantee.
  std::string mode;
  rc = querySingleText(db_, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return damagedIfWritable(fail(rc, reason));
  const bool wal = mode == "wal";
  // The log is checkpointed into the file every 64 pages (256 KiB) and cut back to that size
  // afterwards: an 8 KiB store must not keep a log of megabytes.
  rc = sqlite3_exec(db_,
                    wal ? "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=64; PRAGMA journal_size_limit=262144"
                        : "PRAGMA synchronous=FULL; PRAGMA journal_size_limit=262144",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, reason);
  std::string check;
  rc = querySingleText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return damagedIfWritable(fail(rc, reason));
  if (check != "ok") {
    reason = "integrity check failed: " + check;
    return Failure::Damaged;
  }
  // The table and the game's application id, committed now: this write succeeding is what
  // shows that saving works (a full disk, a read-only log or lock file fail it here, before
  // the player has won anything this run could not keep).
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    const std::string setId = "PRAGMA application_id=" + std::to_string(kApplicationId);
    rc = sqlite3_exec(db_, setId.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const Failure f = fail(rc, reason);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return damagedIfWritable(f);
  }
  return prepare(reason) ? Failure::None : Failure::Damaged;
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

std::string Store::openProblem(const std::string& reason) const {
  return openProblem_.empty() ? openProblemText(reason) : openProblem_;
}

Store::OpenResult Store::open(const std::string& path) {
  close();
  openProblem_.clear();
  if (path.empty()) {
    log::error("Store: no file given; using an in-memory store, progress will not be saved");
    markNotSaved("no file was given to keep it in");
    return OpenResult::InMemoryFallback;
  }
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    // A folder, a device or a pipe is someone else's: opening or renaming it would do harm.
    log::error("Store '{}' is {}, not a store file; it is left alone and progress of this run will not be saved",
               path, kindOfFile(status.type()));
    markNotSaved(std::string("the path given is ") + kindOfFile(status.type()));
    return OpenResult::InMemoryFallback;
  }
  const fs::path folder = fs::path(path).parent_path();
  if (!existed && !folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      log::error("Store '{}': cannot create its folder: {}; progress of this run will not be saved", path,
                 ec.message());
      markNotSaved("its folder cannot be made");
      return OpenResult::InMemoryFallback;
    }
  }
  std::string reason;
  const Failure failure = tryOpen(path, reason);
  if (failure == Failure::None) {
    newCompanions_.clear();
    path_ = path;
    return existed ? OpenResult::Opened : OpenResult::Created;
  }
  discardNewCompanions();
  close();
  return openAfterFailure(path, existed, failure, reason);
}

// Companions that a failed read-write attempt made (a full disk lets SQLite create them, but
// not write them) go again, so that the file is left exactly as it was found. The lock is
// still held, so no other run uses them.
void Store::discardNewCompanions() {
  st_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  for (const std::string& companion : newCompanions_) {
    std::error_code ec;
    if (fs::is_regular_file(companion, ec) && fs::file_size(companion, ec) == 0) fs::remove(companion, ec);
  }
  newCompanions_.clear();
}

bool Store::openSnapshot(const std::string& path, std::string& reason) {
  openInMemory();
  if (!db_ || !copyStoreRows(db_, path, reason)) {
    openInMemory();
    return false;
  }
  path_ = path;
  readOnly_ = true;
  return true;
}

Store::OpenResult Store::openAfterFailure(const std::string& path, bool existed, Failure failure,
                                          const std::string& reason) {
  // The file's rows, read without writing anything there; this run's writes stay in memory.
  auto readOnly = [&](std::string problem, const std::string& message) {
    std::string readReason;
    if (openSnapshot(path, readReason)) {
      problem_ = std::move(problem);
      log::warn("Store '{}' {}; the saved progress is shown, but this run's will not be saved", path, message);
      return OpenResult::ReadOnly;
    }
    log::error("Store '{}' cannot be used ({}); it is left as it is and progress of this run will not be saved", path,
               readReason.empty() ? reason : readReason);
    markNotSaved(std::move(problem));
    return OpenResult::InMemoryFallback;
  };
  std::error_code ec;
  switch (failure) {
    case Failure::None:
      break;
    case Failure::Locked:
      return readOnly("another program is using the file", "is locked by another program (" + reason + ")");
    case Failure::InUse:
      return readOnly("another run of the game is using it", "is in use by another run of the game");
    case Failure::Foreign:
      return readOnly("the file belongs to another program",
                      "is not one of the game's stores: " + reason + "; it is never written");
    case Failure::CannotWrite: {
      if (!existed || !fs::exists(path, ec)) {
        if (!existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) fs::remove(path, ec);
        log::error("Store '{}' cannot be created: {}; progress of this run will not be saved", path, reason);
        markNotSaved(openProblem(reason));
        return OpenResult::InMemoryFallback;
      }
      // The file is as good as it was: show its progress, and keep this run's in memory.
      return readOnly(openProblem(reason), "cannot be written (" + reason + ")");
    }
    case Failure::Damaged:
      break;
  }
  std::string moveReason;
  const std::string aside = keepAside(path, moveReason);
  if (aside.empty()) {
    log::error("Store '{}' is unusable ({}) and cannot be moved aside ({}); progress of this run will not be saved",
               path, reason, moveReason);
    markNotSaved("the file is damaged");
    return OpenResult::InMemoryFallback;
  }
  std::string freshReason;
  if (tryOpen(path, freshReason) != Failure::None) {
    discardNewCompanions();
    close();
    log::error("Store '{}' is unusable ({}); kept it as '{}', but a fresh store cannot be made either ({}); progress "
               "of this run will not be saved",
               path, reason, aside, freshReason);
    markNotSaved(openProblem(freshReason));
    return OpenResult::InMemoryFallback;
  }
  newCompanions_.clear();
  path_ = path;
  // Whatever can still be read of the old file goes on in the new one: a damaged header
  // byte leaves every row readable.
  std::string rowsReason;
  if (copyStoreRows(db_, aside, rowsReason)) {
    log::error("Store '{}' is unusable ({}); kept it as '{}' and started a fresh store with its {} saved values", path,
               reason, aside, entries().size());
  } else {
    log::error("Store '{}' is unusable ({}); kept it as '{}' and started a fresh store", path, reason, aside);
  }
  return OpenResult::Replaced;
}

void Store::openInMemory() {
  close();
  path_.clear();
  std::string reason;
  if (tryOpen(":memory:", reason) != Failure::None) {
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

// Said once when saving stops working and once when it works again: a run on a full disk
// would otherwise write a line per write, and fill the disk's last room with its own log.
void Store::reportWriteFailure(std::string_view what) {
  const bool first = writeProblem_.empty();
  const std::string error = db_ ? sqlite3_errmsg(db_) : "there is no store";
  writeProblem_ = db_ ? writeProblemText(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_)) : error;
  if (first)
    log::error("Store '{}': cannot save {}: {}; kept for this run only, and saved again once the file takes writes",
               path_.empty() ? "(in memory)" : path_, what, error);
}

// A transaction that cannot commit is undone at once: its writes become unsaved values, which
// reads see and later transactions write again, so the file never holds part of a step.
void Store::abandonTransaction() {
  txFailed_ = true;
  for (auto& [key, value] : pending_) unsaved_.insert_or_assign(key, std::move(value));
  pending_.clear();
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Store::begin() {
  if (depth_++ > 0) return;
  txFailed_ = false;
  if (!db_) return;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    reportWriteFailure("(a transaction cannot start)");
    abandonTransaction();
  }
}

bool Store::commit(std::string_view loneKey) {
  if (depth_ == 0 || --depth_ > 0) return !txFailed_;
  // Values an earlier transaction could not keep go with this one.
  for (auto it = unsaved_.begin(); !txFailed_ && it != unsaved_.end();) {
    if (!write(it->first, it->second)) {
      reportWriteFailure("the values kept from before");
      abandonTransaction();
      break;
    }
    pending_.insert(unsaved_.extract(it++));
  }
  if (!txFailed_ && db_ && !sqlite3_get_autocommit(db_) &&
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    reportWriteFailure(loneKey.empty() ? std::string("this step") : "'" + std::string(loneKey) + "'");
    abandonTransaction();
  }
  const bool committed = !txFailed_;
  if (committed && !writeProblem_.empty()) {
    writeProblem_.clear();
    log::warn("Store '{}': saving works again; every value kept for this run is saved", path_);
  }
  pending_.clear();
  txFailed_ = false;
  return committed;
}

void Store::put(std::string_view key, StoreValue value) {
  // A lone write is a transaction of its own; one inside a Transaction waits for its end.
  const bool lone = depth_ == 0;
  begin();
  const bool written = !txFailed_ && write(key, value);
  if (written) {
    if (!unsaved_.empty())
      if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    if (!lone) pending_.insert_or_assign(std::string(key), value);
  } else if (!txFailed_) {
    reportWriteFailure("'" + std::string(key) + "'");
    abandonTransaction();
  }
  if (!written) unsaved_.insert_or_assign(std::string(key), value);
  if (!commit(lone ? key : std::string_view()) && written && lone) unsaved_.insert_or_assign(std::string(key), std::move(value));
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
}

}  // namespace pl
