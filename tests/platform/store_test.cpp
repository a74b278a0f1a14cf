// Values, types and listing of the progress store, on a file (read back after reopening, so
// what is checked is what SQLite kept) and in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <climits>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "services_test_support.h"

namespace {

using pl::Store;
using pl::StoreEntry;

class StoreValues : public ::testing::TestWithParam<bool> {
 protected:
  // With the parameter set, the store is closed and opened again before every read.
  Store& reopened() {
    // Opening again on the same object keeps references to it valid. A memory store is returned as
    // it is, since starting it anew would empty it.
    if (GetParam()) store_.open(path_);
    return store_;
  }
  void SetUp() override {
    // The folder is new for each test, so anything but Created means the setup is wrong, and the
    // ASSERT then keeps the test body from running.
    if (GetParam())
      ASSERT_EQ(store_.open(path_), Store::OpenResult::Created);
    else
      store_.openInMemory();
  }
  // The order of these members matters: path_ is built from dir_, and store_, declared last, is
  // destroyed first, which closes the file before the folder is removed.
  pl::test::TempDir dir_;
  std::string path_ = dir_.file("progress.db");
  Store store_;
};

TEST_P(StoreValues, IntegersAndStringsComeBackUnchanged) {
  const std::pair<const char*, int32_t> ints[] = {
      {"Zero", 0}, {"Minus", -1}, {"Max", INT32_MAX}, {"Min", INT32_MIN}, {"Level", 12},
  };
  // The empty text must stay distinct from an absent key, the NUL needs an explicit length of 3 or
  // the literal would end at "a", and "12" must remain text rather than become a number.
  const std::pair<const char*, std::string> texts[] = {
      {"Empty", ""},
      {"Order", R"({"order":[2,0,1]})"},
      {"Accents", "Sélection ⚽"},
      {"WithNul", std::string("a\0b", 3)},
      {"Digits", "12"},
  };
  for (auto& [k, v] : ints) store_.setInt(k, v);
  for (auto& [k, v] : texts) store_.setString(k, v);
  Store& s = reopened();
  // Neither 77 nor "default" is among the stored values, so a lost key cannot pass for a correct
  // read.
  for (auto& [k, v] : ints) EXPECT_EQ(s.getInt(k, 77), v) << k;
  for (auto& [k, v] : texts) EXPECT_EQ(s.getString(k, "default"), v) << k;
}

TEST_P(StoreValues, OneKeySpaceAcrossTypes) {
  // Each row: how the key was last written, then what both readers give.
  struct Case {
    // The readers are called with -3 and "def", so those values in a row mean that the key holds
    // the other type. Nothing is converted: the text "12" read as an integer gives -3, not 12.
    const char* key;
    void (*write)(Store&, const char*);
    int32_t asInt;
    const char* asString;
  } const cases[] = {
      {"IntOnly", [](Store& s, const char* k) { s.setInt(k, 5); }, 5, "def"},
      {"TextOnly", [](Store& s, const char* k) { s.setString(k, "12"); }, -3, "12"},
      {"IntThenText", [](Store& s, const char* k) { s.setInt(k, 5); s.setString(k, "five"); }, -3, "five"},
      {"TextThenInt", [](Store& s, const char* k) { s.setString(k, "five"); s.setInt(k, 5); }, 5, "def"},
  };
  for (auto& c : cases) c.write(store_, c.key);
  Store& s = reopened();
  for (auto& c : cases) {
    // The key exists whichever type it holds, even though one of the two readers returns its
    // default.
    EXPECT_TRUE(s.hasKey(c.key)) << c.key;
    EXPECT_EQ(s.getInt(c.key, -3), c.asInt) << c.key;
    EXPECT_EQ(s.getString(c.key, "def"), c.asString) << c.key;
  }
}

TEST_P(StoreValues, AbsentKeysReadTheCallersDefault) {
  store_.setInt("Coins", 3);
  Store& s = reopened();
  EXPECT_FALSE(s.hasKey("Level"));
  EXPECT_FALSE(s.hasKey("coins")) << "keys are case-sensitive";
  EXPECT_EQ(s.getInt("Level", 1), 1);
  EXPECT_EQ(s.getString("LevelsRandomizationOrder", ""), "");
  // Still one entry after the failed lookups: reading with a default does not store that default.
  EXPECT_EQ(s.entries().size(), 1u);
}

TEST_P(StoreValues, KeysAndValuesAreNeverReadAsSql) {
  // Pasted into a statement, the quote and bracket would end the value and the rest would drop the
  // table. The other key below tries the same with a double quote.
  const std::string hostile = "x'); DROP TABLE kv; --";
  store_.setInt("Coins", 9);
  store_.setString(hostile, hostile);
  store_.setInt("a\" OR 1=1 --", 4);
  Store& s = reopened();
  EXPECT_EQ(s.getString(hostile, ""), hostile);
  EXPECT_EQ(s.getInt("Coins", 0), 9);
  // The key must be kept whole, not cut at its quote, which would leave a key "a".
  EXPECT_FALSE(s.hasKey("a"));
  EXPECT_EQ(s.entries().size(), 3u);
}

TEST_P(StoreValues, EntriesListEveryKeySortedBytewiseWithItsType) {
  store_.setInt("b", 2);
  store_.setString("a", "x");
  store_.setInt("B", 1);
  store_.setInt("a2", 3);
  store_.setInt("a2", 4);  // overwritten, listed once
  // Byte order puts 'B' (66) before 'a' (97) and 'b' (98), and "a" before "a2" because it is a
  // prefix. Sorting without regard to case would move "B" behind "a2".
  const std::vector<StoreEntry> expected = {
      {"B", 1}, {"a", std::string("x")}, {"a2", 4}, {"b", 2},
  };
  EXPECT_EQ(reopened().entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, StoreValues, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(StoreFile, OpeningTheSameFileAgainFindsItAndAnInMemoryStoreStartsEmpty) {
  pl::test::TempDir dir;
  Store s;
  EXPECT_TRUE(s.inMemory());
  EXPECT_EQ(s.open(dir.file("p.db")), Store::OpenResult::Created);
  s.setInt("Level", 4);
  EXPECT_EQ(s.open(dir.file("p.db")), Store::OpenResult::Opened);
  EXPECT_EQ(s.path(), dir.file("p.db"));
  EXPECT_EQ(s.getInt("Level", 1), 4);
  // Switching to memory leaves the file's values behind; Level, just read as 4, is gone.
  s.openInMemory();
  EXPECT_TRUE(s.inMemory());
  EXPECT_FALSE(s.hasKey("Level"));
}

TEST(StoreFile, TwoStoresOnOneFileSeeEachOthersWrites) {
  // A second copy of the game (or the simulator reusing --store) reads what the first wrote.
  pl::test::TempDir dir;
  Store a, b;
  a.open(dir.file("p.db"));
  b.open(dir.file("p.db"));
  a.setInt("Coins", 10);
  // `b` was opened before this write, so reading 10 shows that it does not answer from a copy made
  // at opening.
  EXPECT_EQ(b.getInt("Coins", 0), 10);
  b.setString("Coins", "ten");
  // The key now holds text, so `a` returns the caller's 0. Its own earlier 10 must not linger.
  EXPECT_EQ(a.getInt("Coins", 0), 0);
  EXPECT_EQ(a.getString("Coins", ""), "ten");
}

// A long session writes the same few keys thousands of times: the write-ahead log is folded
// into the file and cut back, so it stays a few hundred kilobytes for a store of a few.
TEST(StoreFile, TheLogStaysSmallThroughALongSession) {
  pl::test::TempDir dir;
  const std::string path = dir.file("p.db");
  Store s;
  ASSERT_EQ(s.open(path), Store::OpenResult::Created);
  std::uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    s.setInt("Coins", i);
    s.setString("LevelsRandomizationOrder", std::string(200, static_cast<char>('a' + i % 26)));
    if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(path + "-wal"));
  }
  EXPECT_LE(largest, 512u * 1024) << "the log grew without bound";
  EXPECT_LE(std::filesystem::file_size(path), 64u * 1024);
}

}  // namespace
