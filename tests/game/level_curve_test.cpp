// The shipped catalogue's difficulty curve as its playtest measured it (docs/playtest/report.json,
// written by `scripts/playtest.sh --out docs/playtest`): the report must be of the files as they
// stand, and its numbers must make the curve a designer promises: an easy start, a gentle slope
// with a breather after each hard level, one new idea at a time, easy bonus levels, the expert
// winning everything, and casual players meeting a slope of their own at the end while they
// still win the last levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "apps/playtest/playtest_report.h"
#include "level/level_catalogue.h"

namespace passline::playtest {
namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(PASSLINE_SOURCE_DIR) / "data/levels";
const fs::path kReport = fs::path(PASSLINE_SOURCE_DIR) / "docs/playtest/report.json";
constexpr const char* kRefresh = "; run scripts/playtest.sh --out docs/playtest after changing a level";

nlohmann::json report() {
  std::ifstream f(kReport);
  return f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
}

double rate(const nlohmann::json& level, const char* skill) { return level["skills"][skill]["winRate"].get<double>(); }

class LevelCurve : public ::testing::Test {
 protected:
  void SetUp() override {
    r = report();
    ASSERT_TRUE(r.is_object() && r.contains("levels")) << kReport << " is missing or unreadable" << kRefresh;
    levels = r["levels"];
  }
  nlohmann::json r, levels;
};

TEST_F(LevelCurve, TheReportIsOfTheShippedFilesAsTheyStand) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(kLevels))
    if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(levels.size(), files.size()) << "the catalogue has other levels than the report" << kRefresh;
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(levels[i]["file"], files[i]) << kRefresh;
    EXPECT_EQ(levels[i]["digest"], fileDigest((kLevels / files[i]).string())) << files[i] << " changed" << kRefresh;
  }
  EXPECT_GE(r["players"].get<int>(), 20) << "measured with at least 20 players of each skill";
  EXPECT_EQ(r["skills"], nlohmann::json({"beginner", "casual", "expert"}));
}

TEST_F(LevelCurve, FallsGentlyForBeginnersWithABreatherAfterEachHardLevel) {
  ASSERT_GE(levels.size(), 60u);
  for (size_t i = 0; i < 5; ++i) EXPECT_GE(rate(levels[i], "beginner"), 0.9) << levels[i]["file"] << ": the first five are easy";
  for (size_t i = 1; i < levels.size(); ++i) {
    const double before = rate(levels[i - 1], "beginner"), now = rate(levels[i], "beginner");
    EXPECT_GE(now, before - 0.15 - 1e-9) << levels[i]["file"] << " is more than 15 points harder than the level before";
    // A hard level (more than 10 points harder than the one before) is followed by an easier
    // one; coming back to the slope after a bonus level, itself a breather, is no hard level.
    if (now < before - 0.1 - 1e-9 && !levels[i - 1]["bonus"] && i + 1 < levels.size()) {
      EXPECT_GT(rate(levels[i + 1], "beginner"), now) << levels[i + 1]["file"] << ": no breather after " << levels[i]["file"];
    }
  }
  const size_t tenth = std::max<size_t>(1, levels.size() / 10);
  double early = 0, late = 0;
  for (size_t i = 0; i < tenth; ++i) early += rate(levels[i], "beginner"), late += rate(levels[levels.size() - 1 - i], "beginner");
  EXPECT_GT(early, late) << "the curve falls: the last tenth is harder for beginners than the first";
}

TEST_F(LevelCurve, TheExpertWinsEveryLevelAndCasualPlayersStillWinTheLastTenth) {
  for (const auto& l : levels) EXPECT_EQ(rate(l, "expert"), 1.0) << l["file"];
  const size_t tenth = std::max<size_t>(1, levels.size() / 10);
  for (size_t i = levels.size() - tenth; i < levels.size(); ++i)
    EXPECT_GE(rate(levels[i], "casual"), 0.4) << levels[i]["file"];
}

// The slope starts once the first ideas are taught: from the seventh level on, beginners
// never win more than four levels in a row every time (a breather is easier, not free).
TEST_F(LevelCurve, BeginnersMeetTheSlopeRightAfterTheFirstLessons) {
  int unbeaten = 0;
  for (size_t i = 6; i < levels.size(); ++i) {
    unbeaten = rate(levels[i], "beginner") >= 1.0 ? unbeaten + 1 : 0;
    EXPECT_LE(unbeaten, 4) << levels[i]["file"] << ": the fifth level in a row every beginner wins";
  }
}

// Casual players get a slope of their own in the last third: the levels they find hard (won
// less than 80 % of the time) all lie there, and the third is harder for them than the rest.
TEST_F(LevelCurve, CasualPlayersMeetASlopeOfTheirOwnInTheLastThird) {
  const size_t n = levels.size(), third = n / 3;
  double before = 0, last = 0;
  int hard = 0;
  for (size_t i = 0; i < n; ++i) {
    const double c = rate(levels[i], "casual");
    (i < n - third ? before : last) += c;
    if (c < 0.8) {
      ++hard;
      EXPECT_GE(i, n - third) << levels[i]["file"] << " is hard for casual players before the last third";
    }
  }
  EXPECT_GE(hard, 2) << "casual players find no level of the last third hard";
  EXPECT_LT(last / third, before / (n - third)) << "the last third is no harder for casual players than the rest";
}

// A level teaches one idea at a time: it brings in at most one that no level before it used.
TEST_F(LevelCurve, EachLevelBringsInAtMostOneNewIdea) {
  std::set<std::string> known;
  for (const auto& l : levels) {
    std::vector<std::string> fresh;
    for (const auto& m : l["mechanics"])
      if (!known.count(m.get<std::string>())) fresh.push_back(m.get<std::string>());
    EXPECT_LE(fresh.size(), 1u) << l["file"] << " brings in " << fresh.size() << " new ideas at once";
    known.insert(fresh.begin(), fresh.end());
  }
  EXPECT_EQ(known, (std::set<std::string>{"runner", "guard", "barrel", "spring", "hurdle"}));
}

TEST_F(LevelCurve, BonusLevelsAreEasy) {
  int bonus = 0;
  for (const auto& l : levels)
    if (l["bonus"]) {
      ++bonus;
      EXPECT_GE(rate(l, "beginner"), 0.9) << l["file"];
    }
  EXPECT_GE(bonus, 3);
}

}  // namespace
}  // namespace passline::playtest
