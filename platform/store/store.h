#pragma once
// The key-value store that keeps the player's progress: 32-bit integers and strings under
// string keys, in one SQLite table. Every write is committed when the call returns. A file
// that cannot be used (corrupt, unreadable, locked) is reported in the error log and the
// game carries on with a fresh store; a damaged file is renamed aside, never deleted.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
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

// A key with its value, as listed by Store::entries().
struct StoreEntry {
  std::string key;
  StoreValue value;
  bool operator==(const StoreEntry&) const = default;
};

class Store : public EngineSystem {
 public:
  // How open() went; anything but Opened and Created was logged as an error.
  enum class OpenResult {
    Opened,            // an existing store file
    Created,           // there was no file; a new one was made
    Replaced,          // the file was unusable: kept aside as "<path>.corrupt-<n>", a new one made
    InMemoryFallback,  // no file could be used (locked, folder not writable): nothing will persist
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
  // Writes that the file refused (disk full, I/O error) and that this run still sees; they
  // are written again with the next successful write.
  size_t unsavedCount() const { return unsaved_.size(); }

 private:
  struct Statements;
  enum class Failure { None, Locked, Unusable };
  Failure tryOpen(const std::string& file, std::string& reason);
  bool prepare(std::string& reason);
  void close();
  bool write(std::string_view key, const StoreValue& value);
  void put(std::string_view key, StoreValue value);
  void retryUnsaved();
  const StoreValue* unsaved(std::string_view key) const;
  bool readRow(std::string_view key) const;  // steps the get statement; true when a row is there

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::string path_;
  // Values whose write failed: reads see them, so a run stays consistent while the disk is full.
  std::map<std::string, StoreValue, std::less<>> unsaved_;
};

}  // namespace pl
