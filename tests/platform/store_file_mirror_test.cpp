// The file mirror under the progress store, as the web page uses it (there over localStorage,
// here over a map): every returned write is in the mirror, a crash at any point of a commit
// leaves a mirror the store opens, and a mirror that refuses a copy shows as a failed write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/core/log.h"
#include "platform/store/file_mirror.h"
#include "platform/store/store.h"
#include "services_test_support.h"
#include "tests/platform/map_mirror.h"

namespace {

using pl::Store;

using pl::test::MapMirror;

class StoreFileMirror : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pl::installFileMirror(mirror_, folder_)); }
  void TearDown() override { pl::removeFileMirror(); }

  // What the next page load sees: the folder emptied, then filled from `files`.
  void restore(const std::map<std::string, std::string>& files) {
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary) << bytes;
  }

  pl::test::TempDir dir_;
  std::string folder_ = dir_.path().string() + "/";
  std::string path_ = dir_.file("progress.db");
  MapMirror mirror_;
};

TEST_F(StoreFileMirror, EveryReturnedWriteIsInTheMirrorAndComesBackFromIt) {
  {
    Store store;
    ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
    store.setInt("Level", 3);
    store.setString("LevelsRandomizationOrder", R"({"order":[2,0,1]})");
    // Only the database: the rollback journal is gone from the mirror once a commit ends,
    // and there is no write-ahead log to lose commits in.
    ASSERT_EQ(mirror_.files.size(), 1u);
    ASSERT_TRUE(mirror_.files.count(path_));
    restore(mirror_.files);  // the page is killed here, with the store still open
  }
  Store again;
  EXPECT_EQ(again.open(path_), Store::OpenResult::Opened);
  EXPECT_EQ(again.getInt("Level", 0), 3);
  EXPECT_EQ(again.getString("LevelsRandomizationOrder", ""), R"({"order":[2,0,1]})");
}

TEST_F(StoreFileMirror, AKillInTheMiddleOfACommitComesBackAsTheValueBefore) {
  // The mirror at the moment the journal of the second commit is kept, before the database
  // pages of that commit are copied.
  std::map<std::string, std::string> atKill;
  {
    Store store;
    ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
    store.setInt("Level", 1);
    mirror_.onSave = [&](const std::string& path) {
      if (path.ends_with("-journal") && atKill.empty()) atKill = mirror_.files;
    };
    store.setInt("Level", 2);
    mirror_.onSave = nullptr;
  }
  ASSERT_EQ(atKill.count(path_ + "-journal"), 1u);
  restore(atKill);
  Store again;
  EXPECT_EQ(again.open(path_), Store::OpenResult::Opened);
  EXPECT_EQ(again.getInt("Level", 0), 1);  // the hot journal rolled the half commit back
}

TEST_F(StoreFileMirror, ARefusedCopyIsAFailedWriteThatTheNextOneRepeats) {
  Store store;
  ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
  mirror_.refuse = true;  // localStorage full or taken away
  store.setInt("Coins", 40);
  EXPECT_EQ(store.unsavedCount(), 1u);
  EXPECT_EQ(store.getInt("Coins", 0), 40);  // this run still sees it
  mirror_.refuse = false;
  store.setInt("Level", 2);
  restore(mirror_.files);
  Store again;
  again.open(path_);
  EXPECT_EQ(again.getInt("Coins", 0), 40);
  EXPECT_EQ(again.getInt("Level", 0), 2);
}

TEST_F(StoreFileMirror, FilesOutsideTheFolderAreNotCopied) {
  pl::test::TempDir other;
  Store store;
  ASSERT_EQ(store.open(other.file("progress.db")), Store::OpenResult::Created);
  store.setInt("Level", 5);
  EXPECT_TRUE(mirror_.files.empty());
}

// The page cannot give SQLite shared memory, so a file whose header says WAL (bytes 18 and 19
// set to 2) cannot be opened there at all; it is set back before opening, with every row.
TEST_F(StoreFileMirror, AWalHeaderInTheMirrorIsRepairedAndTheNextWinIsSaved) {
  {
    Store store;
    ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
    store.setInt("LevelWinNumber", 4);
    store.setInt("Coins", 50);
  }
  auto files = mirror_.files;
  ASSERT_TRUE(files.count(path_));
  files[path_][18] = 2;
  files[path_][19] = 2;
  restore(files);
  {
    Store store;
    EXPECT_EQ(store.open(path_), Store::OpenResult::Opened);
    EXPECT_EQ(store.status(), Store::Status::Saving);
    EXPECT_EQ(store.getInt("Coins", 0), 50);
    store.setInt("LevelWinNumber", store.getInt("LevelWinNumber", 0) + 1);
  }
  restore(mirror_.files);
  EXPECT_EQ(mirror_.files[path_].substr(18, 2), std::string("\x01\x01", 2));
  Store again;
  EXPECT_EQ(again.open(path_), Store::OpenResult::Opened);
  EXPECT_EQ(again.getInt("LevelWinNumber", 0), 5);
  EXPECT_EQ(again.getInt("Coins", 0), 50);
  EXPECT_TRUE(pl::test::readFile(path_ + ".corrupt-1").empty()) << "nothing to keep aside";
}

// A commit copies the journal, then the file: whichever copy the storage refuses, the next
// page load finds all of a step or none of it, and this run goes on with all of it.
TEST_F(StoreFileMirror, AStepIsSavedWholeOrNotAtAllWhicheverCopyIsRefused) {
  for (int refused = 1; refused <= 3; ++refused) {
    SCOPED_TRACE("refusing save " + std::to_string(refused) + " of the step");
    restore({});
    mirror_.files.clear();
    mirror_.refuseFrom = 0;
    Store store;
    ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
    store.setInt("Level", 1);
    store.setInt("LevelIndex", 1);
    mirror_.saves = 0;
    mirror_.refuseFrom = refused;
    {
      Store::Transaction step(store);
      store.setInt("Level", 2);
      store.setInt("LevelIndex", 2);
      store.setInt("Coins", 30);
    }
    const auto kept = mirror_.files;
    EXPECT_EQ(store.getInt("Level", 0), 2) << "the run sees its step";
    EXPECT_EQ(store.getInt("Coins", 0), 30);
    const bool failed = store.status() == Store::Status::SaveFailed;
    if (failed) {
      EXPECT_EQ(store.problem(), "the browser's storage is full");
    }

    restore(kept);
    Store next;
    next.open(path_);
    const int level = next.getInt("Level", 0), index = next.getInt("LevelIndex", 0), coins = next.getInt("Coins", 0);
    EXPECT_TRUE((level == 1 && index == 1 && coins == 0) || (level == 2 && index == 2 && coins == 30))
        << "a part of the step was kept: Level " << level << ", LevelIndex " << index << ", Coins " << coins;
    EXPECT_EQ(level == 2, !failed) << "the status says whether the step was saved";
  }
}

TEST_F(StoreFileMirror, AStepThatCouldNotBeSavedGoesWithTheNextWrite) {
  Store store;
  ASSERT_EQ(store.open(path_), Store::OpenResult::Created);
  mirror_.refuse = true;
  {
    Store::Transaction step(store);
    store.setInt("Level", 2);
    store.setInt("LevelIndex", 2);
  }
  EXPECT_EQ(store.status(), Store::Status::SaveFailed);
  mirror_.refuse = false;
  store.setInt("Coins", 5);
  EXPECT_EQ(store.status(), Store::Status::Saving);
  EXPECT_EQ(store.problem(), "");
  restore(mirror_.files);
  Store next;
  next.open(path_);
  EXPECT_EQ(next.getInt("Level", 0), 2);
  EXPECT_EQ(next.getInt("LevelIndex", 0), 2);
  EXPECT_EQ(next.getInt("Coins", 0), 5);
}

}  // namespace
