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

namespace {

using pl::Store;

// Files by path, as localStorage keeps them for the page.
class MapMirror : public pl::FileMirror {
 public:
  bool save(const std::string& path, std::string_view bytes) override {
    if (refuse) return false;
    files[path] = std::string(bytes);
    if (onSave) onSave(path);
    return true;
  }
  void remove(const std::string& path) override { files.erase(path); }

  std::map<std::string, std::string> files;
  bool refuse = false;
  std::function<void(const std::string&)> onSave;
};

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

}  // namespace
