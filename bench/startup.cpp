// Start-up: the time from starting `passline` to its first frame on screen, beside the same
// for a bare SDL2 + OpenGL ES 3.0 window (bench/floor/bare_window.cpp), the floor no game
// can beat. Both programs print the monotonic clock once their first frame is finished; the
// clock read just before each process is started is taken from it. Then the first 10 s of a
// start as a player sees them (the loading screen, the menu), at a phone's size with the
// software rasteriser held to two threads: no frame may take over twice the median (a hitch,
// such as the driver making the scene's programs on the menu's first frame).
//
//   bench_startup [--runs N] [--short] [--passline PATH]
//
// --passline times another build of the game (an older one, for a before-and-after).
// Runs off screen (SDL_VIDEODRIVER=offscreen) and, when there is a display, also on it.
// Medians of N runs (default 11) after one warm-up run of each, the two programs taking turns
// so that a change in the machine's load falls on both; three starts of 10 s. Exit 1 when
// passline takes more than 1.25 times the floor or a start has a hitch; --short runs each once
// (a start for half a second) and only checks that they run. Exit 77 (skipped) where no window
// can be opened at all.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kTargetRatio = 1.25;
constexpr double kMostOverMedian = 2.0;  // the longest frame of a start against its median
constexpr int kStartFrames = 600;        // 10 s at 60 frames a second
constexpr int kStarts = 3;
constexpr int kExitNoDisplay = 3;  // both programs' status when no window or GL context opens
constexpr int kExitSkipped = 77;   // what the test suite counts as skipped
bool g_noDisplay = false;

long long monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Starts the program and waits for it to end: what it printed, and the monotonic clock just
// before it started, or nothing (with the reason printed) when it failed to start or to end well.
struct Run {
  std::string text;
  long long started = 0;
};
std::optional<Run> run(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const long long started = monotonicNs();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    std::fprintf(stderr, "bench_startup: %s cannot be started: %s\n", argv[0], std::strerror(spawned));
    return std::nullopt;
  }
  Run r{{}, started};
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kExitNoDisplay) g_noDisplay = true;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_startup: %s ended with status %d\n", argv[0], WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return std::nullopt;
  }
  return r;
}

// The number after `key` in what a run printed, or nothing.
std::optional<double> figureAfter(const std::string& text, const char* key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::atof(text.c_str() + at + std::strlen(key));
}

// Milliseconds from the start to the first frame shown, or nothing when it failed.
std::optional<double> timeToFirstFrame(const std::vector<std::string>& command) {
  const std::optional<Run> r = run(command);
  const std::optional<double> shown = r ? figureAfter(r->text, "first-frame-ns: ") : std::nullopt;
  if (!shown) return std::nullopt;
  return (*shown - static_cast<double>(r->started)) / 1e6;
}

// A start's frames (passline --bench-start): the longest against the median, printed; nothing
// when it failed.
std::optional<double> startHitch(const std::vector<std::string>& command) {
  const std::optional<Run> r = run(command);
  const size_t line = r ? r->text.find("bench-start: ") : std::string::npos;
  if (line == std::string::npos) return std::nullopt;
  const std::string text = r->text.substr(line);
  const std::optional<double> median = figureAfter(text, "median "), longest = figureAfter(text, "longest ");
  if (!median || !longest || *median <= 0) return std::nullopt;
  std::printf("  %s", text.c_str());
  return *longest / *median;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  double floorMs = 0, passlineMs = 0;        // medians
  double floorBest = 0, passlineBest = 0;    // the fastest runs: what the load took least from
  bool ok = false;
};

Figures measure(const std::vector<std::string>& floorCommand, const std::vector<std::string>& passlineCommand,
                int runs, bool warmUp) {
  std::vector<double> floor, passline;
  for (int i = warmUp ? -1 : 0; i < runs; ++i) {
    const auto f = timeToFirstFrame(floorCommand);
    const auto p = timeToFirstFrame(passlineCommand);
    if (!f || !p) return {};
    if (i < 0) continue;
    floor.push_back(*f);
    passline.push_back(*p);
  }
  return {median(floor), median(passline), *std::min_element(floor.begin(), floor.end()),
          *std::min_element(passline.begin(), passline.end()), true};
}

}  // namespace

int main(int argc, char** argv) {
  bool shortRun = false;
  int runs = 11;
  std::string passline = PASSLINE_WINDOW;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) {
      shortRun = true;
    } else if (std::strcmp(argv[i], "--passline") == 0 && i + 1 < argc) {
      passline = argv[++i];
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      runs = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--short] [--passline PATH]\n");
      return 2;
    }
  }
  if (shortRun) runs = 1;

  // A store of its own, so that the runs neither read nor change the player's progress.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("passline-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<std::string> floorCommand{PASSLINE_BARE_WINDOW};
  const std::vector<std::string> passlineCommand{passline, "--first-frame", "--store",
                                                 (dir / "progress.db").string()};

  std::vector<std::string> drivers{"offscreen"};
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland)) drivers.push_back("");  // SDL's own pick

  bool overTarget = false, failed = false;
  for (const std::string& driver : drivers) {
    if (driver.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    const Figures f = measure(floorCommand, passlineCommand, runs, !shortRun);
    const char* name = driver.empty() ? "display" : driver.c_str();
    if (!f.ok) {
      std::printf("start-up on '%s': a program did not start\n", name);
      failed = true;
      continue;
    }
    const double ratio = f.passlineMs / f.floorMs;
    std::printf("start-up on '%s', exec to first frame shown, median of %d: passline %.1f ms, bare window %.1f ms, "
                "ratio %.2f (target <= %.2f); fastest runs %.1f and %.1f ms\n",
                name, runs, f.passlineMs, f.floorMs, ratio, kTargetRatio, f.passlineBest, f.floorBest);
    if (ratio > kTargetRatio) overTarget = true;
  }
  // The first seconds of a start, off screen, at a phone's size and share of the rasteriser
  // (llvmpipe reads LP_NUM_THREADS; other drivers ignore it). Each start is a first game's.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LP_NUM_THREADS", "2", 1);
  const int starts = shortRun ? 1 : kStarts;
  const std::string frames = std::to_string(shortRun ? 30 : kStartFrames);
  std::printf("the first %s frames of a start at 1080x1920, two rasteriser threads (target: none over %.1f times "
              "the median):\n", frames.c_str(), kMostOverMedian);
  for (int i = 0; i < starts; ++i) {
    const std::filesystem::path store = dir / ("start-" + std::to_string(i) + ".db");
    const std::optional<double> ratio = startHitch({passline, "--bench-frames", frames, "--bench-start", "--size",
                                                    "1080x1920", "--mute", "--store", store.string()});
    if (!ratio) {
      std::printf("  a start did not run to its end\n");
      failed = true;
      break;
    }
    if (*ratio > kMostOverMedian) overTarget = true;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (failed && g_noDisplay) {
    std::printf("bench_startup: no window could be opened here (no display, no off-screen GL): nothing timed\n");
    return kExitSkipped;
  }
  if (failed) return 1;
  return !shortRun && overTarget ? 1 : 0;
}
