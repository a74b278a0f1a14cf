// Reading level files before their fields: the size limit, JSON errors placed by line and
// column, keys given twice, and lists longer than a level can hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "level/level_catalogue.h"
#include "level/level_file.h"

namespace passline {
namespace {

namespace fs = std::filesystem;

const std::string kValid = R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}]})";

// Columns count from 1 and name the last character of the offending token. In the 1e999 case the
// key takes columns 2 to 17 and the number 20 to 24, so 24 is reported; a repeated key is reported
// at its closing quote.
TEST(LevelFileText, ErrorsArePlacedByLineAndColumn) {
  const struct {
    const char* name;
    std::string text;
    // Only the start of the message: the parser may add more after it, and the comparison cuts the
    // actual error to this length.
    std::string error;
  } cases[] = {
      {"a missing value", "{\n  \"PlayAreaLength\": ,\n}", "line 2, column 21: syntax error while parsing value"},
      {"text after the object", kValid + "\n}", "line 2, column 1: syntax error while parsing value - unexpected '}'"},
      {"a number beyond a double", "{\"PlayAreaLength\": 1e999}", "line 1, column 24: a number too large to read"},
      {"a key given twice", "{\n \"PlayAreaLength\": 2,\n \"PlayAreaLength\": 3\n}",
       "line 3, column 17: the key \"PlayAreaLength\" appears twice in one object"},
      {"a key given twice deeper down",
       R"({"PlayersInfo": [{"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true, "BarrelPlacement": false}}]})",
       "line 1, column 97: the key \"BarrelPlacement\" appears twice in one object"},
  };
  for (const auto& c : cases) {
    nlohmann::json doc;
    std::string error;
    EXPECT_FALSE(parseLevelJson(c.text, doc, error)) << c.name;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
  }
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(parseLevelJson(R"({"a": {"k": 1}, "b": {"k": 2}})", doc, error)) << "the same key in two objects is fine";
}

TEST(LevelFileText, ListsLongerThanALevelHoldsAreRefused) {
  std::string team = R"({"PassPlayer": true},)";
  std::string players;
  // Each entry brings its own trailing comma, so the penalty kicker can follow directly. With 64
  // passers he is the 65th entry, one over the limit.
  for (size_t i = 0; i < kLevelListMaxLength; ++i) players += team;
  const std::string text = R"({"PlayersInfo": [)" + players + R"({"PenaltyKickPlayer": true}]})";
  LevelData level;
  std::string error;
  EXPECT_FALSE(parseLevel(text, level, error));
  EXPECT_EQ(error, "PlayersInfo: has 65 entries; a level holds at most 64");
}

class LevelFileOnDisk : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path dir = fs::path(::testing::TempDir()) / ("level_file_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps the size on disk equal to the text's size.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
};

TEST_F(LevelFileOnDisk, TheSizeLimitIsCheckedBeforeReading) {
  // Valid JSON at the limit is read; one byte more is refused by its size alone.
  std::string atLimit = kValid;
  // Spaces after the closing brace are legal JSON, so the padding changes the size but not the
  // level.
  atLimit.resize(kLevelFileMaxBytes, ' ');
  std::string text, error;
  EXPECT_TRUE(readLevelFile(write("ok.json", atLimit), text, error)) << error;
  EXPECT_EQ(text.size(), kLevelFileMaxBytes);

  const fs::path big = write("big.json", atLimit + " ");
  chmod(big.c_str(), 0);  // unreadable for a player, so only the size can refuse it
  EXPECT_FALSE(readLevelFile(big, text, error));
  EXPECT_EQ(error, "the file has 1048577 bytes; a level file may have at most 1048576");

  // The same two files through the catalogue: the oversized one becomes an error under its path
  // and does not keep ok.json from loading.
  LevelCatalogue cat = loadLevelCatalogue(dir.string());
  ASSERT_EQ(cat.levels.size(), 1u);
  ASSERT_EQ(cat.errors.size(), 1u);
  EXPECT_EQ(cat.errors[0], big.string() + ": (file): the file has 1048577 bytes; a level file may have at most 1048576");
}

}  // namespace
}  // namespace passline
