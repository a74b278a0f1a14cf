// A real level in play, headless: the catalogue's level with the most opponents and hazards,
// played by the game's bot (it draws a path to the next team-mate, the carrier runs it with
// the ball, the opponents chase), and the scene reload that retry and next level do.
// Reports microseconds and heap allocations per frame while the ball travels, the median of
// several passes, and the reload time. Exits 1 when a frame in play allocates or a target is
// missed; `--short` plays a few seconds only and checks that the run works (for CI).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apps/game_host/menu_bot.h"
#include "content/game.h"
#include "level/level_catalogue.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

#include "allocation_counter.h"
#include "busiest_level.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set while a timed frame runs: a debugger's break on operator new with this condition finds
// what allocates in play.
volatile bool g_inTimedFrame = false;

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Pass {
  double usPerFrame = 0;  // frames with the ball travelling
  long frames = 0;
  long allocations = 0;
};

// The ball is travelling when the level is in play and it moved since the last frame.
bool ballTravelling(pl::Vec3& last) {
  auto* gm = passline::GameManager::instance;
  auto* pm = passline::PlayerManager::instance;
  if (!gm || !gm->IsGamePlayState() || !pm || !pm->Ball) return false;
  const pl::Vec3 now = pm->Ball->transform().position();
  const bool moved = now != last;
  last = now;
  return moved;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  pl::log::setConsole(false);
  const std::string levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  int load = 0;
  const int level = passline::bench::busiestLevel(passline::loadLevelCatalogue(levelsDir), load);
  if (level == 0) {
    std::fprintf(stderr, "no level in %s\n", levelsDir.c_str());
    return 2;
  }

  pl::EngineOptions eo;
  eo.settings.writeEventFiles = false;
  auto engine = pl::createEngine(eo);
  passline::GameOptions options;
  options.levelsDir = levelsDir;
  options.testLevel = level;
  options.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  if (!passline::installGame(*engine, options, errors)) {
    std::fprintf(stderr, "cannot install the game: %s\n", errors.empty() ? "" : errors[0].c_str());
    return 2;
  }
  auto bot = passline::makePlayerBot();
  const float dt = 1.0f / 60.0f;
  auto* scenes = engine->system<pl::SceneManager>();
  pl::ProfileSummary phases;  // the engine's own profile of the frames timed, by phase

  // One pass: the bot plays from a fresh load of the level until the attempt ends or time runs
  // out; only the engine's frame is timed and counted, never the bot's own work.
  auto play = [&](long maxFrames) {
    Pass p;
    pl::Vec3 last(1e9f);
    double us = 0;
    for (long i = 0; i < maxFrames; ++i) {
      bot->beforeFrame(*engine);
      const bool travelling = ballTravelling(last);
      const long a0 = g_allocations;
      const auto t0 = Clock::now();
      g_inTimedFrame = travelling && !scenes->switchPending();
      engine->frame(dt);
      g_inTimedFrame = false;
      const auto t1 = Clock::now();
      const long a1 = g_allocations;
      if (travelling && !scenes->switchPending()) {
        us += std::chrono::duration<double, std::micro>(t1 - t0).count();
        p.allocations += a1 - a0;
        ++p.frames;
        phases.add(engine->profile());
      }
      auto* gm = passline::GameManager::instance;
      if (p.frames > 0 && gm && !gm->IsGamePlayState()) break;  // the attempt is over
    }
    p.usPerFrame = p.frames ? us / p.frames : 0;
    return p;
  };
  // Retry: the frame that switches the scene, then the new scene's first frame.
  auto reload = [&]() {
    scenes->loadScene(passline::kGamePlayScene);
    const auto t0 = Clock::now();
    engine->frame(dt);
    engine->frame(dt);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };

  const int passes = shortRun ? 1 : 7;
  const long maxFrames = shortRun ? 600 : 60 * 60;
  // Warm: the engine's pools grow to the most that is ever live at once, which a first attempt
  // may not reach (the bot gets further on some tries), so a few attempts are played first.
  for (int i = 0; i < (shortRun ? 1 : 5); ++i) {
    reload();
    play(maxFrames);
  }
  phases = {};
  std::vector<double> frameUs, reloadMs;
  long frames = 0, allocations = 0;
  for (int i = 0; i < passes; ++i) {
    reloadMs.push_back(reload());
    Pass p = play(maxFrames);
    if (p.frames == 0) continue;
    frameUs.push_back(p.usPerFrame);
    frames += p.frames;
    allocations += p.allocations;
  }
  std::printf("level %d of the catalogue (%d opponents and hazards), %d passes\n", level, load, passes);
  if (frameUs.empty()) {
    std::printf("the ball never travelled: the bot did not play the level\nFAILED\n");
    return 1;
  }
  const double us = median(frameUs), ms = median(reloadMs);
  std::printf("frame with the ball travelling: %.2f us (median of passes; target 50)\n", us);
  std::printf("allocations per frame in play: %.3f (%ld in %ld frames; target 0)\n",
              frames ? double(allocations) / frames : 0.0, allocations, frames);
  std::printf("scene reload (retry): %.2f ms (median; target 5)\n", ms);
  std::printf("the frames timed, by phase:\n%s", phases.report().c_str());
  if (shortRun) {
    std::printf("OK (short run: figures not checked)\n");
    return 0;
  }
  const bool ok = (!kAllocationsCounted || allocations == 0) && us <= 50.0 && ms <= 5.0;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
