// The playtest's players share its process: each run must end as the simulator's run of the
// same player ends alone, and no result may hang on how many play at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "apps/playtest/player_runs.h"

namespace passline::playtest {
namespace {

namespace fs = std::filesystem;

PlayerRunsOptions shipped() {
  PlayerRunsOptions o;
  o.levels = PASSLINE_SOURCE_DIR "/data/levels";
  o.levelCount = static_cast<int>(std::distance(fs::directory_iterator(o.levels), fs::directory_iterator()));
  return o;
}

#ifdef PASSLINE_SIM
// A beginner at the last level loses, retries and gives up: the retries' reloads are where a
// run in a shared process could part from one in a process of its own.
TEST(PlayerRuns, APlayerEndsWhereTheSimulatorsRunOfTheSamePlayerEnds) {
  const PlayerRunsOptions o = shipped();
  PlayerRun run{o.levelCount, "beginner", 3, nullptr, {}};
  std::thread([&] { playOne(o, run); }).join();
  ASSERT_TRUE(run.failure.empty()) << run.failure;

  const fs::path report = fs::path(::testing::TempDir()) / ("player_run_" + std::to_string(::getpid()) + ".json");
  const std::string cmd = "'" PASSLINE_SIM "' --levels '" + o.levels + "' --bot --bot-skill beginner --bot-levels 1 --bot-report '" +
                          report.string() + "' --test-level " + std::to_string(run.level) +
                          " --seed 3 --start GamePlay --max-seconds 900 --dump /dev/null >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  std::ifstream f(report);
  const nlohmann::json alone = nlohmann::json::parse(f, nullptr, false);
  fs::remove(report);
  EXPECT_GT(run.record["levels"].size(), 1u) << "the beginner should have needed more than one try";
  EXPECT_EQ(run.record, alone);
}
#endif

TEST(PlayerRuns, ResultsDoNotDependOnHowManyPlayAtOnce) {
  PlayerRunsOptions o = shipped();
  o.levelCount = 3;
  o.skills = {"beginner", "casual"};
  o.players = 2;
  o.jobs = 1;
  const std::vector<PlayerRun> one = playAll(o);
  o.jobs = 4;
  const std::vector<PlayerRun> four = playAll(o);
  ASSERT_EQ(one.size(), 12u);
  ASSERT_EQ(four.size(), one.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_TRUE(one[i].failure.empty()) << one[i].failure;
    EXPECT_EQ(four[i].level, one[i].level);
    EXPECT_EQ(four[i].seed, one[i].seed);
    EXPECT_EQ(four[i].record, one[i].record) << "level " << one[i].level << ", " << one[i].skill << " seed " << one[i].seed;
  }
}

}  // namespace
}  // namespace passline::playtest
