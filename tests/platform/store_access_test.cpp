// A store file that this run may not write (read-only, no permission, a full disk) or that
// another run of the game holds is not damaged: its bytes stay exactly as they were, its
// progress is shown when it can be read, and the run plays on with one message saying why.
// Each case opens the file in a forked child, without root's rights, as a player's game would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "services_test_support.h"

namespace {

namespace fs = std::filesystem;
using pl::Store;
using pl::test::readFile;

constexpr uid_t kNobody = 65534;

// Runs body in a child (as an unprivileged user when the tests run as root, since root
// ignores file modes) and returns what the child found wrong; empty when all held.
std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    pl::log::setConsole(false);
    std::string problem;
    if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) problem = "cannot drop root's rights";
    if (problem.empty()) problem = body();
    if (write(fds[1], problem.data(), problem.size()) < 0) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  std::string problem;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) problem.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the child crashed: " + problem;
  return problem;
}

uid_t childUser() { return getuid() == 0 ? kNobody : getuid(); }

struct Cause {
  const char* name;
  mode_t folderMode, fileMode;
  rlim_t fileSizeLimit;           // RLIM_INFINITY, or the largest file the child may write: a full disk
  Store::OpenResult expected;
  const char* message;            // the one line that says why
  bool progressShown;             // the saved Level is read
};

const Cause kCauses[] = {
    {"ReadOnlyFile", 0755, 0444, RLIM_INFINITY, Store::OpenResult::ReadOnly, "cannot be written", true},
    {"ReadOnlyFolder", 0555, 0644, RLIM_INFINITY, Store::OpenResult::ReadOnly, "cannot be written", true},
    {"NoPermission", 0755, 0000, RLIM_INFINITY, Store::OpenResult::InMemoryFallback, "cannot be used", false},
    {"FullDisk", 0755, 0644, 0, Store::OpenResult::ReadOnly, "cannot be written", true},
};

void PrintTo(const Cause& c, std::ostream* os) { *os << c.name; }

class StoreCannotWrite : public ::testing::TestWithParam<Cause> {};

TEST_P(StoreCannotWrite, LeavesTheFileUntouchedAndTheRunGoesOn) {
  const Cause& c = GetParam();
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    Store s;
    ASSERT_EQ(s.open(path), Store::OpenResult::Created);
    s.setInt("Level", 5);
    s.setString("LevelsRandomizationOrder", R"({"order":[1,0]})");
  }
  const std::string before = readFile(path);
  ASSERT_EQ(chown(dir.path().c_str(), childUser(), childUser()), 0);
  ASSERT_EQ(chown(path.c_str(), childUser(), childUser()), 0);
  chmod(path.c_str(), c.fileMode);
  chmod(dir.path().c_str(), c.folderMode);

  const std::string problem = inChild([&]() -> std::string {
    if (c.fileSizeLimit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);  // over the limit, write() fails as on a full disk
      const rlimit lim{c.fileSizeLimit, c.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    pl::log::clearLines();
    Store s;
    if (s.open(path) != c.expected) return "unexpected open result; log: " + (pl::log::errors().empty() ? std::string("-") : pl::log::errors().front());
    if (pl::log::errors().size() != 1) return "expected one line saying why, got " + std::to_string(pl::log::errors().size());
    if (!pl::log::contains("Store '" + path + "' " + c.message)) return "the line does not say why: " + pl::log::errors().front();
    if (s.getInt("Level", 1) != (c.progressShown ? 5 : 1)) return "wrong Level read";
    if (s.status() != (c.progressShown ? Store::Status::ReadOnly : Store::Status::NotSaved) || s.problem().empty())
      return std::string("the player is not told: ") + Store::statusName(s.status());
    s.setInt("Level", 6);  // the run goes on, and sees its own progress
    s.setInt("Coins", 40);
    if (s.getInt("Level", 1) != 6 || s.getInt("Coins", 0) != 40) return "the run does not see its own writes";
    if (pl::log::errors().size() != 1) return "writes added more lines: " + pl::log::errors().back();
    return {};
  });
  chmod(dir.path().c_str(), 0755);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(readFile(path), before) << "the file's bytes must not change";
  // Not even companions: a "-shm" or "-wal" made with the file's read-only mode would fail
  // every save of the run after the file is writable again.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "progress.db") << "nothing may be made or moved beside the store";

  Store later;  // once the cause is gone, the old progress is all there
  EXPECT_EQ(later.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(later.getInt("Level", 1), 5);
  EXPECT_EQ(later.getString("LevelsRandomizationOrder", ""), R"({"order":[1,0]})");
}

INSTANTIATE_TEST_SUITE_P(Causes, StoreCannotWrite, ::testing::ValuesIn(kCauses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreAccess, AStoreThatCannotBeCreatedSaysWhyAndLeavesNothingBehind) {
  pl::test::TempDir dir;
  ASSERT_EQ(chown(dir.path().c_str(), childUser(), childUser()), 0);
  chmod(dir.path().c_str(), 0555);
  const std::string path = dir.file("progress.db");
  const std::string problem = inChild([&]() -> std::string {
    pl::log::clearLines();
    Store s;
    if (s.open(path) != Store::OpenResult::InMemoryFallback) return "a store was made in a read-only folder";
    if (!pl::log::contains("Store '" + path + "' cannot be created: Permission denied"))
      return "the line does not say why: " + (pl::log::errors().empty() ? std::string("-") : pl::log::errors().front());
    return {};
  });
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(StoreAccess, ASecondRunOnTheSameFileShowsTheSavedProgressReadOnly) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  Store first;
  ASSERT_EQ(first.open(path), Store::OpenResult::Created);
  first.setInt("Level", 4);
  ASSERT_EQ(chown(dir.path().c_str(), childUser(), childUser()), 0);
  for (const auto& e : fs::directory_iterator(dir.path())) ASSERT_EQ(chown(e.path().c_str(), childUser(), childUser()), 0);

  const std::string problem = inChild([&]() -> std::string {
    pl::log::clearLines();
    Store second;
    if (second.open(path) != Store::OpenResult::ReadOnly) return "the second run took the file";
    if (!pl::log::contains("Store '" + path + "' is in use by another run of the game")) return "no clear message";
    if (second.getInt("Level", 1) != 4) return "the saved progress is not shown";
    if (second.status() != Store::Status::ReadOnly || second.problem() != "another run of the game is using it")
      return std::string("the player is not told: ") + Store::statusName(second.status());
    second.setInt("Level", 9);
    if (second.getInt("Level", 1) != 9) return "the run does not see its own writes";
    return {};
  });
  EXPECT_EQ(problem, "");
  first.setInt("Coins", 12);  // the first run's writes go on as before
  EXPECT_EQ(first.getInt("Level", 1), 4);

  Store sameProcess;  // a reload inside one run shares the file
  EXPECT_EQ(sameProcess.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(sameProcess.getInt("Coins", 0), 12);
}

TEST(StoreAccess, AValueOfTheOtherTypeIsReportedOncePerKey) {
  Store s;
  s.setString("Coins", "lots");
  s.setInt("Name", 3);
  pl::log::clearLines();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.getInt("Coins", 7), 7);
    EXPECT_EQ(s.getString("Name", "none"), "none");
  }
  ASSERT_EQ(pl::log::errors().size(), 2u);
  EXPECT_TRUE(pl::log::contains("'Coins' does not hold an integer"));
  EXPECT_TRUE(pl::log::contains("'Name' does not hold text"));
}

TEST(StoreAccess, ListsIntegersBeyondThirtyTwoBitsAsStored) {
  pl::test::TempDir dir;
  const std::string path = dir.file("p.db");
  {
    Store s;
    s.open(path);
    s.setInt("Level", 2);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "INSERT INTO kv VALUES ('Coins', 99999999999)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  Store s;
  s.open(path);
  const std::vector<pl::StoreEntry> expected = {{"Coins", int64_t{99999999999}}, {"Level", 2}};
  EXPECT_EQ(s.entries(), expected);
  EXPECT_EQ(s.getInt("Coins", -1), -1) << "beyond 32 bits reads as the default";
}

// An earlier read-only run left its companions with the file's read-only mode; the file is
// writable again. The run takes them back and saves, instead of failing every write.
TEST(StoreAccess, CompanionsLeftReadOnlyAreTakenBackAndSavingWorks) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  ASSERT_EQ(chown(dir.path().c_str(), childUser(), childUser()), 0);
  std::string problem = inChild([&]() -> std::string {
    auto* s = new Store;  // never closed: the run ends with its companions in place
    if (s->open(path) != Store::OpenResult::Created) return "cannot make the store";
    s->setInt("Level", 5);
    if (chmod((path + "-wal").c_str(), 0444) != 0 || chmod((path + "-shm").c_str(), 0444) != 0)
      return "no companions to spoil";
    return {};
  });
  ASSERT_EQ(problem, "");
  problem = inChild([&]() -> std::string {
    pl::log::clearLines();
    Store s;
    if (s.open(path) != Store::OpenResult::Opened) return "not opened for writing";
    if (s.getInt("Level", 1) != 5) return "the saved Level is not read";
    s.setInt("Level", 6);
    if (s.status() != Store::Status::Saving || !pl::log::errors().empty()) return "the write failed";
    return {};
  });
  EXPECT_EQ(problem, "");
  Store later;
  EXPECT_EQ(later.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(later.getInt("Level", 1), 6);
}

struct ForeignFile {
  const char* name;
  const char* sql;  // makes the other program's database
};

const ForeignFile kForeignFiles[] = {
    {"AnotherApplicationId", "PRAGMA application_id=1234; CREATE TABLE kv (key TEXT PRIMARY KEY, value);"
                             "INSERT INTO kv VALUES ('Level', 9)"},
    {"OtherTables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'mine')"},
    {"OtherTablesBesideAKvTable", "CREATE TABLE kv (key, value); CREATE TABLE users (name); INSERT INTO kv "
                                  "VALUES ('Level', 9)"},
};

class StoreForeignFile : public ::testing::TestWithParam<ForeignFile> {};

// Another program's database passed as the store: it is read, never written (no table added,
// no switch to WAL, no companion files), and the player hears that progress is not saved.
TEST_P(StoreForeignFile, IsNeverWrittenAndTheRunSaysSo) {
  pl::test::TempDir dir;
  const std::string path = dir.file("theirs.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  sqlite3_close(other);
  const std::string before = readFile(path);
  pl::log::clearLines();
  {
    Store s;
    EXPECT_EQ(s.open(path), Store::OpenResult::ReadOnly);
    EXPECT_TRUE(pl::log::contains("Store '" + path + "' is not one of the game's stores: it is another program's"));
    EXPECT_EQ(s.status(), Store::Status::ReadOnly);
    EXPECT_EQ(s.problem(), "the file belongs to another program");
    s.setInt("Coins", 3);
    EXPECT_EQ(s.getInt("Coins", 0), 3) << "the run goes on from memory";
  }
  EXPECT_EQ(readFile(path), before);
  for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "theirs.db");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreForeignFile, ::testing::ValuesIn(kForeignFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A store an earlier version of the game made has no application id yet: it is the game's, and
// gets the id.
TEST(StoreAccess, AStoreWithoutAnApplicationIdIsTheGamesAndGetsIt) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  sqlite3* old = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(old, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                              "INSERT INTO kv VALUES ('Level', 4)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(old);
  {
    Store s;
    EXPECT_EQ(s.open(path), Store::OpenResult::Opened);
    EXPECT_EQ(s.getInt("Level", 1), 4);
  }
  const std::string header = readFile(path).substr(68, 4);
  EXPECT_EQ(header, std::string("PsLn"));
}

}  // namespace
