#pragma once
// The key-value store that keeps the player's progress: 32-bit integers and strings under
// string keys, in one SQLite table. Every write is committed when the call returns, or, inside
// a Store::Transaction, with the others of that transaction, all or none.
// Only a damaged file (not a database, corrupt, a damaged header) is renamed aside, never
// deleted, and replaced by a fresh store holding whatever rows could still be read from it.
// A file this run cannot write (read only, permissions, a full disk, an I/O error, in use by
// another run) is left exactly as it is, companion files included: its rows are read into
// memory if they can be, and the run plays on from there. A database of another program
// (another application id, other tables) is never written. Something that is not a regular
// file is never touched. One process at a time keeps the file. Main thread only.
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
    InMemoryFallback,  // no file could be used (not a file, unreadable): nothing will persist
  };

  // Whether this run's progress is being kept, as the player is told.
  enum class Status {
    Saving,     // a file, and every write so far reached it
    Memory,     // an in-memory store that was asked for (tests, tools): nothing to tell
    ReadOnly,   // the saved progress is shown, this run's is not saved
    NotSaved,   // no file could be used at all
    SaveFailed, // the file is open but the last writes did not reach it (they are retried)
  };
  static const char* statusName(Status s);  // "saving", "memory", "read-only", "not-saved", "failing"

  // Writes between construction and destruction reach the file together or not at all.
  // Nested transactions join the outermost one.
  class Transaction {
   public:
    explicit Transaction(Store& store) : store_(&store) { store_->begin(); }
    ~Transaction() { store_->commit(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store* store_;
  };

  // The application id of every store file the game makes ("PsLn").
  static constexpr int32_t kApplicationId = 0x50734c6e;

  Store();  // starts as an empty in-memory store
  ~Store() override;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  OpenResult open(const std::string& path);  // closes whatever was open before
  void openInMemory();
  // Marks the in-memory store as a fallback the player must hear of, with why ("this browser
  // keeps no saved data"), for a caller that could not even give a file.
  void markNotSaved(std::string why);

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
  Status status() const;
  // Why progress is not being saved, in the player's words ("the disk is full"); empty while
  // status() is Saving or Memory.
  const std::string& problem() const;

 private:
  struct Statements;
  // Why a file could not be opened; only Damaged justifies moving it aside.
  enum class Failure { None, Locked, InUse, Damaged, CannotWrite, Foreign };
  Failure tryOpen(const std::string& file, std::string& reason);
  Failure tryOpenFile(const std::string& file, std::string& reason);
  Failure fail(int code, std::string& reason);
  OpenResult openAfterFailure(const std::string& path, bool existed, Failure failure, const std::string& reason);
  bool openSnapshot(const std::string& path, std::string& reason);
  std::string openProblem(const std::string& reason) const;  // for the player, from SQLite's code or `reason`
  void discardNewCompanions();
  bool prepare(std::string& reason);
  void close();
  void begin();
  // Ends a transaction; false when its writes did not reach the file. `loneKey` names the
  // one write of an implicit transaction in the error.
  bool commit(std::string_view loneKey = {});
  void abandonTransaction();
  void reportWriteFailure(std::string_view what);
  bool write(std::string_view key, const StoreValue& value);
  void put(std::string_view key, StoreValue value);
  const StoreValue* unsaved(std::string_view key) const;
  bool readRow(std::string_view key) const;
  void warnWrongType(std::string_view key, const char* wanted) const;  // steps the get statement; true when a row is there

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::shared_ptr<void> lock_;  // keeps other processes off the file while it is open
  std::string path_;
  bool readOnly_ = false;
  std::string problem_;       // why the file is not written (set when opened), for the player
  std::string writeProblem_;  // why the last write failed, for the player
  std::string openProblem_;   // why the last attempt to open failed, for the player
  std::vector<std::string> newCompanions_;  // made by the open being tried
  int depth_ = 0;             // open Store::Transaction objects
  bool txFailed_ = false;     // a write of the open transaction failed: the rest go to unsaved_
  // Writes of the open transaction: they become unsaved if it does not commit.
  std::map<std::string, StoreValue, std::less<>> pending_;
  mutable std::set<std::string, std::less<>> warnedTypes_;  // keys already reported as holding the other type
  // Values whose write failed: reads see them, so a run stays consistent while the disk is full.
  std::map<std::string, StoreValue, std::less<>> unsaved_;
};

}  // namespace pl
