// What survives a killed process and a full disk. Each case runs the writer in a forked
// child, so the kill is real and the parent reads the file as the next run of the game would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "services_test_support.h"

namespace {

using pl::Store;

// Runs body in a child process and returns its wait status.
int inChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    pl::log::setConsole(false);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

bool killedBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

TEST(StoreDurability, AWriteThatReturnedSurvivesSigkill) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  const int status = inChild([&] {
    Store s;
    s.open(path);
    s.setInt("Coins", 1234);
    s.setString("LevelsRandomizationOrder", R"({"order":[2,0,1]})");
    s.setInt("Coins", 1250);  // the last write wins
    raise(SIGKILL);
  });
  ASSERT_TRUE(killedBySigkill(status));

  pl::log::clearLines();
  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::Opened);
  EXPECT_TRUE(pl::log::errors().empty());
  EXPECT_EQ(s.getInt("Coins", 0), 1250);
  EXPECT_EQ(s.getString("LevelsRandomizationOrder", ""), R"({"order":[2,0,1]})");
}

TEST(StoreDurability, AKillAtAnArbitraryMomentLosesNoAcknowledgedWrite) {
  // The child reports each write after it returned; the parent kills it in the middle of
  // the stream, wherever the child happens to be (inside SQLite, between writes, ...).
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    pl::log::setConsole(false);
    Store s;
    s.open(path);
    for (int32_t i = 1;; ++i) {
      s.setInt("Counter", i);
      s.setString("Text" + std::to_string(i % 50), std::string(200, 'a' + i % 26));
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(pipeFds[1]);
  int32_t acknowledged = 0, got = 0;
  while (acknowledged < 300 && read(pipeFds[0], &got, sizeof got) == sizeof got) acknowledged = got;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(killedBySigkill(status));

  pl::log::clearLines();
  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::Opened);
  EXPECT_TRUE(pl::log::errors().empty()) << pl::log::errors().front();
  EXPECT_GE(s.getInt("Counter", 0), acknowledged);
}

TEST(StoreDurability, ADiskFullIsLoggedAndTheRunKeepsItsValuesUntilTheDiskHasRoom) {
  pl::test::TempDir dir;
  const std::string path = dir.file("progress.db");
  // The child reports failed checks by exit code; 0 means all held.
  const int status = inChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // over the size limit, write() fails with EFBIG instead
    Store s;
    s.open(path);
    s.setInt("Coins", 1);
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    const rlimit full{64 * 1024, lim.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    pl::log::clearLines();
    int i = 0;
    while (s.unsavedCount() == 0 && i < 1000) s.setString("Big" + std::to_string(i++), std::string(4000, 'x'));
    if (s.unsavedCount() == 0) _exit(10);  // the limit never bit
    if (!pl::log::contains("Store '" + path + "': cannot save 'Big")) _exit(11);
    const std::string failedKey = "Big" + std::to_string(i - 1);
    if (s.getString(failedKey, "") != std::string(4000, 'x')) _exit(12);
    s.setInt("Coins", 2);  // still full: kept for the run
    if (s.getInt("Coins", 0) != 2) _exit(13);
    setrlimit(RLIMIT_FSIZE, &lim);
    s.setInt("Level", 7);  // room again: this write also saves what was kept
    if (s.unsavedCount() != 0) _exit(14);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "failed check in the child, see its exit code";

  Store s;
  EXPECT_EQ(s.open(path), Store::OpenResult::Opened);
  EXPECT_EQ(s.getInt("Coins", 0), 2);
  EXPECT_EQ(s.getInt("Level", 0), 7);
}

}  // namespace
