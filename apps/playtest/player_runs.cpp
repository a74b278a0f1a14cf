#include "apps/playtest/player_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace passline::playtest {

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A folder of its own for the runs' reports and stores, removed with it.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "passline-playtest-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Starts one run with its output thrown away; the child's id, or -1.
pid_t start(const PlayerRunsOptions& o, const PlayerRun& run, const fs::path& report, const fs::path& tmp) {
  std::vector<std::string> args = {o.sim,         "--levels",       o.levels,
                                   "--bot",       "--bot-skill",    run.skill,
                                   "--bot-levels", "1",             "--bot-report",
                                   report.string(), "--test-level", std::to_string(run.level),
                                   "--seed",      std::to_string(run.seed), "--start",
                                   "GamePlay",    "--max-seconds",  std::to_string(o.maxSeconds),
                                   "--dump",      "/dev/null"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The run's temporary store goes in our folder, so that nothing is left behind.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("TMPDIR=" + tmp.string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, o.sim.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  return rc == 0 ? pid : -1;
}

}  // namespace

std::vector<PlayerRun> playAll(const PlayerRunsOptions& o, void (*progress)(int, int)) {
  std::vector<PlayerRun> runs;
  for (int level = 1; level <= o.levelCount; ++level)
    for (const std::string& skill : o.skills)
      for (int p = 0; p < o.players; ++p) runs.push_back({level, skill, o.firstSeed + static_cast<uint64_t>(p), nullptr, {}});

  WorkFolder work;
  if (work.path().empty()) {
    for (PlayerRun& r : runs) r.failure = "no temporary folder for the runs";
    return runs;
  }
  const fs::path tmp = work.path() / "tmp";
  fs::create_directories(tmp);
  auto reportOf = [&](size_t i) { return work.path() / ("run-" + std::to_string(i) + ".json"); };

  std::map<pid_t, size_t> running;
  size_t next = 0;
  int done = 0;
  const int jobs = std::max(1, o.jobs);
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
      const pid_t pid = start(o, runs[next], reportOf(next), tmp);
      if (pid < 0) {
        runs[next].failure = "cannot start " + o.sim;
        ++done;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    PlayerRun& run = runs[it->second];
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      run.failure = "passline-sim ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    } else {
      run.record = nlohmann::json::parse(readAll(reportOf(it->second)), nullptr, false);
      if (run.record.is_discarded() || !run.record.contains("levels")) {
        run.failure = "the bot's report could not be read";
        run.record = nullptr;
      }
    }
    running.erase(it);
    if (progress) progress(++done, static_cast<int>(runs.size()));
  }
  return runs;
}

}  // namespace passline::playtest
