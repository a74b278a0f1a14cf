#pragma once
// The key-value store that keeps the player's progress: 32-bit integers and strings under
// string keys, in one SQLite table. Every write is committed when the call returns.
// Only a damaged file (not a database, corrupt, a table of another program) is renamed
// aside, never deleted, and replaced by a fresh store. A file this run cannot write (read
// only, permissions, a full disk, an I/O error) is left exactly as it is: it is read if it
// can be, else the run plays from memory. Something that is not a regular file is never
// touched. One process at a time keeps the file; a second run of the game plays from
// memory. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pl {

// One stored value; the store has one key space, so a key holds an int or a string.
using StoreValue = std::variant<int32_t, std::string>;

// A key with its value, as listed by Store::entries(): an integer as stored, even one that
// another program wrote beyond 32 bits, so a listing never shows a value that is not there.
struct StoreEntry {
  std::string key;
  std::variant<int64_t, std::string> value;
  bool operator==(const StoreEntry&) const = default;
};

class Store : public EngineSystem {
 public:
  // How open() went; anything but Opened and Created was logged as an error.
  enum class OpenResult {
    Opened,            // an existing store file
    Created,           // there was no file; a new one was made
    Replaced,          // the file was damaged: kept aside as "<path>.corrupt-<n>", a new one made
    ReadOnly,          // the file can be read but not written: progress is shown, this run's is kept in memory
    InMemoryFallback,  // no file could be used (in use, not a file, unreadable): nothing will persist
  };

  Store();  // starts as an empty in-memory store
  ~Store() override;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  OpenResult open(const std::string& path);  // closes whatever was open before
  void openInMemory();

  int32_t getInt(std::string_view key, int32_t def) const;  // def when absent or a string
  void setInt(std::string_view key, int32_t value);
  std::string getString(std::string_view key, std::string_view def) const;  // def when absent or an int
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  std::vector<StoreEntry> entries() const;  // every key with its value, sorted by key (bytewise)

  const std::string& path() const { return path_; }  // empty for an in-memory store
  bool inMemory() const { return path_.empty(); }
  bool readOnly() const { return readOnly_; }  // opened read-only: writes stay in this run
  // Writes that the file refused (disk full, I/O error) and that this run still sees; they
  // are written again with the next successful write.
  size_t unsavedCount() const { return unsaved_.size(); }

 private:
  struct Statements;
  // Why a file could not be opened; only Damaged justifies moving it aside.
  enum class Failure { None, Locked, InUse, Damaged, CannotWrite };
  enum class Access { ReadWrite, ReadOnly };
  Failure tryOpen(const std::string& file, Access access, std::string& reason);
  Failure fail(int code, std::string& reason);
  OpenResult openAfterFailure(const std::string& path, bool existed, Failure failure, const std::string& reason);
  bool prepare(std::string& reason);
  void close();
  bool write(std::string_view key, const StoreValue& value);
  void put(std::string_view key, StoreValue value);
  void retryUnsaved();
  const StoreValue* unsaved(std::string_view key) const;
  bool readRow(std::string_view key) const;
  void warnWrongType(std::string_view key, const char* wanted) const;  // steps the get statement; true when a row is there

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::shared_ptr<void> lock_;  // keeps other processes off the file while it is open
  std::string path_;
  bool readOnly_ = false;
  mutable std::set<std::string, std::less<>> warnedTypes_;  // keys already reported as holding the other type
  // Values whose write failed: reads see them, so a run stays consistent while the disk is full.
  std::map<std::string, StoreValue, std::less<>> unsaved_;
};

}  // namespace pl
