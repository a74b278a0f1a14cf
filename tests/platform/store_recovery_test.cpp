// Store files that cannot be used: each is reported with its path and a reason, the old
// bytes are kept, and the game goes on with a working store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "services_test_support.h"

namespace {

namespace fs = std::filesystem;
using pl::Store;
using pl::test::readFile;
using pl::test::writeFile;

// A real store file holding a few hundred keys, so that damage can hit pages past the header.
std::string makeStoreFile(const pl::test::TempDir& dir, const std::string& name) {
  const std::string path = dir.file(name);
  Store s;
  s.open(path);
  // Values cycle through the alphabet, so a reader can work out what any key holds: Key1 is sixty
  // times 'b', since 1 % 26 is 1, and Key26 is back to 'a'.
  for (int i = 0; i < 400; ++i) s.setString("Key" + std::to_string(i), std::string(60, 'a' + i % 26));
  s.openInMemory();  // closes the file, checkpointing the log into it
  return path;
}

// One way to spoil a store file. The name becomes the suffix of the test's name, and apply gets
// the path of a file that no store has open any more.
struct Damage {
  const char* name;
  void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& p) { writeFile(p, "this is not a database, just some text\n\x01\x02"); }},
    {"TruncatedToHalf",
     [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"PagesOverwritten",
     [](const std::string& p) {
       // Damage starts at offset 4096, so the SQLite header at the front stays intact and the file
       // still looks like a database. From there every seventh byte is replaced by the low byte of
       // i * 31: offset 4096 gets 0x00, offset 4103 gets 0xD9.
       std::string bytes = readFile(p);
       for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
       writeFile(p, bytes);
     }},
    {"GarbageWithStaleLog",
     [](const std::string& p) {
       // No SQLite header is left here. SQLite looks for a log under the database's name plus
       // "-wal", so one left behind would lie next to the fresh store made at the same path.
       writeFile(p, std::string(8192, '\x5a'));
       writeFile(p + "-wal", "old log of the broken file");
     }},
};

class StoreDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(StoreDamagedFile, IsKeptAsideAndReplacedByAFreshStore) {
  pl::test::TempDir dir;
  const std::string path = makeStoreFile(dir, "progress.db");
  GetParam().apply(path);
  // The bytes and the presence of a log are noted before open, which moves both away from this
  // path.
  const std::string damaged = readFile(path);
  const bool hadLog = fs::exists(path + "-wal");
  pl::log::clearLines();

  Store s;
  ASSERT_EQ(s.open(path), Store::OpenResult::Replaced);
  EXPECT_TRUE(pl::log::contains("Store '" + path + "' is unusable (")) << "the error names the file and why";
  EXPECT_TRUE(pl::log::contains(path + ".corrupt-1"));
  EXPECT_EQ(readFile(path + ".corrupt-1"), damaged) << "the damaged bytes are kept as they were";
  // The expected text is the one GarbageWithStaleLog writes; a new kind of damage that leaves a
  // different log would fail here.
  if (hadLog) {
    EXPECT_EQ(readFile(path + ".corrupt-1-wal"), "old log of the broken file");
  }

  EXPECT_TRUE(s.entries().empty());
  s.setInt("Level", 3);
  // Opened while s still holds the file. The default of 1 differs from the stored 3, so a lost
  // write cannot pass.
  Store again;
  EXPECT_EQ(again.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(again.getInt("Level", 1), 3);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the table.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, ASecondDamagedFileGetsTheNextFreeName) {
  pl::test::TempDir dir;
  const std::string path = dir.file("p.db");
  for (int round = 1; round <= 2; ++round) {
    // The second round overwrites the fresh store that the first round left at the path, so
    // .corrupt-1 is already taken when this file has to be set aside.
    writeFile(path, "garbage round " + std::to_string(round) + std::string(200, '!'));
    Store s;
    ASSERT_EQ(s.open(path), Store::OpenResult::Replaced);
  }
  EXPECT_EQ(readFile(path + ".corrupt-1").substr(0, 15), "garbage round 1");
  EXPECT_EQ(readFile(path + ".corrupt-2").substr(0, 15), "garbage round 2");
}

TEST(StoreRecovery, AMissingFolderIsCreated) {
  pl::test::TempDir dir;
  const std::string path = (dir.path() / "a" / "b" / "progress.db").string();
  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::Created);
  s.setInt("Coins", 5);
  Store again;
  EXPECT_EQ(again.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(again.getInt("Coins", 0), 5);
}

TEST(StoreRecovery, AFolderThatCannotBeMadeFallsBackToMemory) {
  pl::test::TempDir dir;
  // A regular file in the place of a parent folder makes creating the folder fail whatever the
  // user's rights, which removing permissions would not do for root.
  writeFile(dir.file("blocker"), "a file where the folder should be");
  const std::string path = dir.file("blocker") + "/progress.db";
  pl::log::clearLines();
  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::InMemoryFallback);
  EXPECT_TRUE(pl::log::contains("Store '" + path + "': cannot create its folder"));
  EXPECT_EQ(readFile(dir.file("blocker")), "a file where the folder should be");
  s.setInt("Coins", 2);  // the run goes on
  EXPECT_EQ(s.getInt("Coins", 0), 2);
}

// Whatever the path names that is not a regular file belongs to someone else: it is never
// opened for writing, renamed or replaced.
struct NotAFile {
  // The name is the test's suffix, make puts the thing at the path, and kind is the exact wording
  // expected in the log between "is" and ", not a store file".
  const char* name;
  void (*make)(const std::string& path);
  const char* kind;
};

// A plain blocking open of the pipe would wait for its other end, and /dev/full can be opened but
// fails every write for lack of space.
const NotAFile kNotFiles[] = {
    {"Folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "a folder"},
    {"Pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
    {"LinkToADevice", [](const std::string& p) { fs::create_symlink("/dev/full", p); }, "a device"},
};

class StoreNotAFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(StoreNotAFile, IsLeftAloneAndTheRunPlaysFromMemory) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  GetParam().make(path);
  // symlink_status does not follow links, so for LinkToADevice this compares the link itself, not
  // the device behind it.
  const auto before = fs::symlink_status(path).type();
  pl::log::clearLines();

  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::InMemoryFallback);
  EXPECT_TRUE(pl::log::contains("Store '" + path + "' is " + GetParam().kind + ", not a store file"));
  EXPECT_EQ(fs::symlink_status(path).type(), before) << "the thing at the path must stay what it was";
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  s.setInt("Coins", 1);
  EXPECT_EQ(s.getInt("Coins", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreNotAFile, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, ALockedFileIsLeftAloneAndItsProgressShownReadOnly) {
  pl::test::TempDir dir;
  const std::string path = makeStoreFile(dir, "progress.db");
  // Another program holds the file: exclusive locking mode in rollback-journal mode keeps
  // every other connection out until it closes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Changing the journal mode needs the file to itself, which holds because makeStoreFile has
  // closed it. The lock outlasts the COMMIT, and the added row shows later that this program's
  // write survived.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                "INSERT OR REPLACE INTO kv VALUES ('Other', 1); COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  // Taken after the other program's commit, so any later difference would come from the store
  // under test.
  const std::string before = readFile(path);
  pl::log::clearLines();

  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::ReadOnly);
  EXPECT_TRUE(pl::log::contains("Store '" + path + "' is locked by another program"));
  EXPECT_EQ(s.getString("Key1", ""), std::string(60, 'b'));
  EXPECT_EQ(s.status(), Store::Status::ReadOnly);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "a locked file is not damaged and must not be moved";
  // The write is visible to this run only; the unchanged bytes below show that it never reached
  // the file.
  s.setInt("Coins", 4);
  EXPECT_EQ(s.getInt("Coins", 0), 4);
  EXPECT_EQ(readFile(path), before);

  // Closing the connection gives up the lock, so the same path now opens normally, with both the
  // other program's row and the original keys.
  sqlite3_close(other);
  Store later;
  EXPECT_EQ(later.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(later.getInt("Other", 0), 1);
  EXPECT_EQ(later.getString("Key1", ""), std::string(60, 'b'));
}

TEST(StoreRecovery, AnEmptyPathIsReportedAndGivesAMemoryStore) {
  pl::log::clearLines();
  Store s;
  EXPECT_EQ(s.open(""), Store::OpenResult::InMemoryFallback);
  EXPECT_TRUE(pl::log::contains("Store: no file given"));
  s.setString("k", "v");
  EXPECT_EQ(s.getString("k", ""), "v");
}

}  // namespace
