// A real level in play, headless: the catalogue's level with the most opponents and hazards,
// played by the game's bot (it draws a path to the next team-mate, the carrier runs it with
// the ball, the opponents chase), and the scene reload that retry and next level do.
// Reports microseconds and heap allocations per frame while the ball travels, the median of
// several passes, and the reload time. Exits 1 when a frame in play allocates or a target is
// missed; `--short` plays a few seconds only and checks that the run works (for CI);
// `--catalogue` plays level after level in one engine, through the whole catalogue and on,
// and counts the allocations in play (exit 1 when any level allocates, the first time
// through included).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "apps/game_host/menu_bot.h"
#include "content/game.h"
#include "level/level_catalogue.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/frame_profile.h"
#include "platform/scene/scene_manager.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

#include "allocation_counter.h"
#include "busiest_level.h"
#include "headless_game.h"

namespace bench = passline::bench;

namespace {

using Clock = std::chrono::steady_clock;

// Set while a frame of the level in play runs: a debugger's break on operator new with this
// condition finds what allocates in play.
volatile bool g_inTimedFrame = false;

// The time this thread has run: unlike the wall clock, it leaves out the time the thread
// waited for a core, which on a loaded machine is most of what makes the wall figure swing.
double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec * 1e-3;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Pass {
  double usPerFrame = 0;  // frames with the ball travelling, wall clock
  double cpuUsPerFrame = 0;  // the same frames, the time this thread ran
  long frames = 0;
  long allocations = 0;
  long playFrames = 0;  // every frame of the level in play, the ball travelling or not
  long playAllocations = 0;
};

bool inPlay() {
  auto* gm = pl::service<passline::GameManager>();
  return gm && gm->IsGamePlayState();
}

// The ball is travelling when the level is in play and it moved since the last frame.
bool ballTravelling(pl::Vec3& last) {
  auto* gm = pl::service<passline::GameManager>();
  auto* pm = pl::service<passline::PlayerManager>();
  if (!gm || !gm->IsGamePlayState() || !pm || !pm->Ball) return false;
  const pl::Vec3 now = pm->Ball->transform().position();
  const bool moved = now != last;
  last = now;
  return moved;
}

// One frame the bot played: whether the level was in play and the ball travelling, and what
// the engine's frame cost.
struct PlayedFrame {
  bool playing = false;     // the level in play when the frame began, no scene switch due after it
  bool travelling = false;  // and the ball moved since the frame before
  bool switching = false;   // the frame loaded a scene (at its end)
  long allocations = 0;
  double us = 0;
  double cpuUs = 0;
};

// The game, played by the bot attempt after attempt.
class LevelPlay {
 public:
  explicit LevelPlay(std::unique_ptr<pl::Engine> engine)
      : engine_(std::move(engine)), bot_(passline::makePlayerBot()), scenes_(engine_->system<pl::SceneManager>()) {}

  // Only the engine's frame is timed and counted, never the bot's own work.
  PlayedFrame frame() {
    bot_->beforeFrame(*engine_);
    PlayedFrame f;
    const bool travelling = ballTravelling(last_);
    const bool playing = inPlay() && !scenes_->switchPending();
    const int scene = scenes_->activeSceneId();
    const long a0 = g_allocations;
    const double c0 = threadCpuUs();
    const auto t0 = Clock::now();
    g_inTimedFrame = playing;
    engine_->frame(bench::kFrameSeconds);
    g_inTimedFrame = false;
    const auto t1 = Clock::now();
    f.cpuUs = threadCpuUs() - c0;
    f.switching = scenes_->activeSceneId() != scene;
    f.allocations = g_allocations - a0;
    f.us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    f.playing = playing && !scenes_->switchPending();
    f.travelling = travelling && !scenes_->switchPending();
    return f;
  }

  // One attempt: the bot plays from a fresh load of the level until the attempt ends or time
  // runs out.
  Pass play(long maxFrames) {
    Pass p;
    last_ = pl::Vec3(1e9f);
    double us = 0, cpuUs = 0;
    for (long i = 0; i < maxFrames; ++i) {
      const PlayedFrame f = frame();
      if (f.playing) {
        p.playAllocations += f.allocations;
        ++p.playFrames;
      }
      if (f.travelling) {
        us += f.us;
        cpuUs += f.cpuUs;
        p.allocations += f.allocations;
        ++p.frames;
        phases.add(engine_->profile());
      }
      if (p.frames > 0 && !inPlay()) break;  // the attempt is over
    }
    p.usPerFrame = p.frames ? us / p.frames : 0;
    p.cpuUsPerFrame = p.frames ? cpuUs / p.frames : 0;
    return p;
  }

  // Retry: the frame that switches the scene, then the new scene's first frame; milliseconds.
  double reload() {
    scenes_->loadScene(passline::kGamePlayScene);
    const auto t0 = Clock::now();
    engine_->frame(bench::kFrameSeconds);
    engine_->frame(bench::kFrameSeconds);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }

  pl::ProfileSummary phases;  // the engine's own profile of the frames timed, by phase

 private:
  std::unique_ptr<pl::Engine> engine_;
  std::unique_ptr<pl::automation::Bot> bot_;
  pl::SceneManager* scenes_;
  pl::Vec3 last_{1e9f};
};

constexpr long kMaxFrames = 60 * 60;

// Level after level in one engine, as a person plays (the bot wins them all), through the
// catalogue and on into its replays: the allocations of the frames in play. The engine's
// pools take their room at start and as each level loads, and the tutorial's events are
// made ahead, so no level may allocate in play, not even the first time through.
int playCatalogue(size_t levels) {
  auto engine = bench::startGame();
  if (!engine) return 2;
  LevelPlay run(std::move(engine));
  const int catalogue = static_cast<int>(levels);
  // A minute of play a level, and eight more for replays: the bot takes 20-50 s a level.
  const long frames = 60L * 60 * (catalogue + 8);
  long firstTime = 0, after = 0, playFrames = 0;
  int level = 0, highest = 0;
  long levelAllocations = 0, levelFrames = 0;
  std::vector<double> reloadMs;  // each scene load the game asked for, with the frame after it
  bool reloading = false;
  auto endLevel = [&] {
    if (level == 0) return;
    if (levelAllocations > 0)
      std::printf("level %2d: %ld allocations in %ld frames in play\n", level, levelAllocations, levelFrames);
    (level <= catalogue ? firstTime : after) += levelAllocations;
    playFrames += levelFrames;
    levelAllocations = levelFrames = 0;
  };
  for (long i = 0; i < frames; ++i) {
    const PlayedFrame f = run.frame();
    if (reloading) reloadMs.back() += f.us / 1000;
    reloading = f.switching;
    if (f.switching) reloadMs.push_back(f.us / 1000);
    const int now = pl::service<passline::GameKeys>() ? pl::service<passline::GameKeys>()->GetLevelNumber() : 0;
    if (now != level) {
      endLevel();
      level = now;
      highest = std::max(highest, now);
    }
    if (f.playing) {
      levelAllocations += f.allocations;
      ++levelFrames;
    }
  }
  endLevel();
  std::printf("%d levels played, %ld frames in play\n", highest, playFrames);
  std::printf("allocations in play, levels 1-%d (the first time through): %ld (target 0)\n", catalogue, firstTime);
  std::printf("allocations in play, levels %d-%d (played again): %ld (target 0)\n", catalogue + 1, highest, after);
  std::printf("scene reload (next level, retry; the loading frame and the next): %.2f ms median, %.2f ms the most, "
              "of %zu (target 5)\n",
              median(reloadMs), reloadMs.empty() ? 0.0 : *std::max_element(reloadMs.begin(), reloadMs.end()),
              reloadMs.size());
  if (highest <= catalogue) {
    std::printf("FAILED: the bot did not get through the catalogue\n");
    return 1;
  }
  const bool ok = !kAllocationsCounted || (firstTime == 0 && after == 0);
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  pl::log::setConsole(false);
  const passline::LevelCatalogue catalogue = passline::loadLevelCatalogue(bench::levelsDir());
  if (argc > 1 && std::strcmp(argv[1], "--catalogue") == 0) return playCatalogue(catalogue.levels.size());
  int load = 0;
  const int level = bench::busiestLevel(catalogue, load);
  if (level == 0) {
    std::fprintf(stderr, "no level in %s\n", bench::levelsDir().c_str());
    return 2;
  }
  auto engine = bench::startGame(level);
  if (!engine) return 2;
  LevelPlay run(std::move(engine));

  const int passes = shortRun ? 1 : 7;
  const long maxFrames = shortRun ? 600 : kMaxFrames;
  // Warm: the engine's pools grow to the most that is ever live at once, which a first attempt
  // may not reach (the bot gets further on some tries), so a few attempts are played first.
  for (int i = 0; i < (shortRun ? 1 : 5); ++i) {
    run.reload();
    run.play(maxFrames);
  }
  run.phases = {};
  std::vector<double> frameUs, frameCpuUs, reloadMs;
  long frames = 0, allocations = 0;
  for (int i = 0; i < passes; ++i) {
    reloadMs.push_back(run.reload());
    Pass p = run.play(maxFrames);
    if (p.frames == 0) continue;
    frameUs.push_back(p.usPerFrame);
    frameCpuUs.push_back(p.cpuUsPerFrame);
    frames += p.frames;
    allocations += p.allocations;
  }
  std::printf("level %d of the catalogue (%d opponents and hazards), %d passes\n", level, load, passes);
  if (frameUs.empty()) {
    std::printf("the ball never travelled: the bot did not play the level\nFAILED\n");
    return 1;
  }
  const double us = median(frameUs), cpuUs = median(frameCpuUs), ms = median(reloadMs);
  std::printf("frame with the ball travelling: %.2f us of CPU, %.2f us wall (medians of passes; target 50 of CPU)\n",
              cpuUs, us);
  std::printf("allocations per frame in play: %.3f (%ld in %ld frames; target 0)\n",
              frames ? double(allocations) / frames : 0.0, allocations, frames);
  std::printf("scene reload (retry): %.2f ms (median; target 5)\n", ms);
  std::printf("the frames timed, by phase:\n%s", run.phases.report().c_str());
  if (shortRun) {
    std::printf("OK (short run: figures not checked)\n");
    return 0;
  }
  const bool ok = (!kAllocationsCounted || allocations == 0) && cpuUs <= 50.0 && ms <= 5.0;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
