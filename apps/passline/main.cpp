// passline: the game in a window. The mouse, or the first finger on a touch screen, is the
// player's finger. See `passline --help`.
//
// Without a display (no X or Wayland session, no SDL_VIDEODRIVER=offscreen) SDL's video or
// the OpenGL ES context cannot start; passline then says so and exits with status 3, and
// scripts/play.sh runs the simulator's bot instead.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "apps/automation/engine_sections.h"
#include "apps/automation/exit_status.h"
#include "apps/automation/file_size_signal.h"
#include "apps/automation/host.h"
#include "apps/automation/recorder.h"
#include "apps/automation/run_setup.h"
#include "apps/automation/script_runner.h"
#include "apps/game_host/game_host.h"
#include "apps/passline/game_setup.h"
#include "apps/passline/window_options.h"
#include "frontend/frame_stats.h"
#include "frontend/front_end.h"
#include "platform/app/app_services.h"
#include "platform/core/log.h"

using namespace pl;
using namespace pl::automation;
using passline::app::AppOptions;

namespace {

constexpr int kExitNoDisplay = 3;
constexpr float kStep = ScriptRunner::kFrameSeconds;
constexpr int kBenchWarmUp = 10;  // frames before timing starts: shaders and buffers settle

// One frame of the game: the script's next frame when a script runs, else a frame of `dt`.
// False once the script has ended.
// A recorded run takes frames of 1/60 s, as a script does, so that its replay is exact.
struct Game {
  Engine& engine;
  ScriptRunner* script = nullptr;
  Bot* bot = nullptr;
  InputRecorder* recorder = nullptr;
  // --start GamePlay without a script or a bot: the level's first frame builds it, then play
  // begins as if PLAY were pressed.
  AutomationHost* startPlay = nullptr;
  bool advance(float dt) {
    if (script) {
      if (!script->step()) return false;
    } else {
      if (bot) bot->beforeFrame(engine);
      engine.frame(recorder ? kStep : dt);
      if (startPlay) {
        startPlay->call("StartGame", {});
        startPlay = nullptr;
      }
    }
    if (recorder) recorder->afterFrame(engine);
    return true;
  }
};

int scriptStatus(const ScriptRunner* script) {
  if (!script) return kExitOk;
  if (!script->failure().empty()) std::cerr << script->failure() << "\n";
  return script->exitStatus();
}

// One timed frame of a benchmark: when it started, when the game's frame, the draw calls and
// the swap ended; nothing once the game (a script) has ended.
struct TimedFrame {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start, updated, drawn, end;
};
std::optional<TimedFrame> timedFrame(FrontEnd& fe, Game& game) {
  TimedFrame t;
  t.start = TimedFrame::Clock::now();
  fe.pollEvents();
  if (!game.advance(kStep)) return std::nullopt;
  t.updated = TimedFrame::Clock::now();
  fe.render();
  t.drawn = TimedFrame::Clock::now();
  fe.present();
  t.end = TimedFrame::Clock::now();
  return t;
}

// The first `frames` frames of a start as a player sees them: each frame waits out its 1/60 s
// as in play, and is timed from its start to the next one's. The first frame is left out (the
// window's start-up, which bench_startup times on its own); a frame over twice the median is a
// hitch a player sees.
int benchStart(FrontEnd& fe, Game& game, int frames) {
  fe.window().setVsync(false);
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  FrameStats paced(static_cast<size_t>(frames));
  double longest = 0, longestWork = 0, longestDraw = 0;
  int longestAt = 0;
  for (int i = 0; i <= frames; ++i) {
    const std::optional<TimedFrame> t = timedFrame(fe, game);
    if (!t) break;
    std::this_thread::sleep_until(t->start + std::chrono::microseconds(16667));
    const double length = ms(t->start, Clock::now());
    if (i == 0) continue;
    paced.add(length);
    if (length > longest) {
      longest = length;
      longestWork = ms(t->start, t->end);
      longestDraw = ms(t->updated, t->drawn);
      longestAt = i;
    }
  }
  std::printf("bench-start: %zu frames at %dx%d on '%s' after the first: median %.2f ms, longest %.2f ms "
              "(%.2f times the median) at frame %d (its work %.2f ms, %.2f of it the draw calls)\n",
              paced.count(), fe.window().drawableWidth(), fe.window().drawableHeight(), fe.window().driver(),
              paced.median(), longest, paced.median() > 0 ? longest / paced.median() : 0.0, longestAt, longestWork,
              longestDraw);
  return scriptStatus(game.script);
}

int bench(FrontEnd& fe, Game& game, int frames) {
  fe.window().setVsync(false);
  // The whole frame, and its parts: the game's frame, building and issuing the draws, and
  // the swap (where the GL driver finishes drawing).
  FrameStats total(static_cast<size_t>(frames)), update(static_cast<size_t>(frames)),
      draw(static_cast<size_t>(frames)), swap(static_cast<size_t>(frames));
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  double longest = 0;  // the hitch a player would feel, and when
  int longestAt = 0;
  for (int i = 0; i < kBenchWarmUp + frames; ++i) {
    const std::optional<TimedFrame> t = timedFrame(fe, game);
    if (!t) break;
    const auto [start, updated, drawn, end] = *t;
    if (i < kBenchWarmUp) continue;
    if (seconds(start, end) > longest) {
      longest = seconds(start, end);
      longestAt = i;
    }
    total.add(seconds(start, end));
    update.add(seconds(start, updated));
    draw.add(seconds(updated, drawn));
    swap.add(seconds(drawn, end));
  }
  const auto counts = fe.sceneRenderer().counts();
  std::printf("bench-frames: %zu frames at %dx%d on '%s': median %.2f ms, p95 %.2f ms\n", total.count(),
              fe.window().drawableWidth(), fe.window().drawableHeight(), fe.window().driver(),
              total.median() * 1000.0, total.p95() * 1000.0);
  std::printf("  medians: game frame %.2f ms, draw calls %.2f ms, swap %.2f ms\n", update.median() * 1000.0,
              draw.median() * 1000.0, swap.median() * 1000.0);
  std::printf("  longest frame %.2f ms (%.2f times the median), frame %d of the run\n", longest * 1000.0,
              total.median() > 0 ? longest / total.median() : 0.0, longestAt);
  std::printf("  last frame: %zu shapes, %zu shadows, %zu ribbon vertices, %zu particles, %zu UI quads\n",
              counts.meshes, counts.shadows, counts.lineVertices, counts.particles, fe.uiRenderer().mesh().quadCount());
  return scriptStatus(game.script);
}

// The picture after `frames` frames; with --dump, the state beside it (a script writes its own).
int screenshot(FrontEnd& fe, Game& game, int frames, const std::string& file, const StateDump& dump,
               DumpWriter& writer, bool writeDump) {
  fe.window().setVsync(false);  // nobody watches: no need to wait for the display
  bool running = true;
  for (int i = 0; i < frames && running; ++i) {
    fe.pollEvents();
    running = game.advance(kStep);
  }
  fe.render();
  bool written = writePng(file, fe.capture());
  fe.present();
  if (!written) {
    std::cerr << "passline: the screenshot could not be written to " << file << "\n";
    return kExitBadInput;
  }
  if (writeDump && !game.script && !writer.write(dump.build())) {
    std::cerr << "passline: " << writer.failure() << "\n";
    return kExitBadInput;
  }
  return running ? kExitOk : scriptStatus(game.script);
}

// Start-up timing: the first frame drawn, shown and finished by the GPU, then the monotonic
// clock (the one the launching benchmark read before starting this process) and exit.
int firstFrame(FrontEnd& fe, Game& game) {
  fe.pollEvents();
  const bool running = game.advance(kStep);
  fe.render();
  fe.present();
  fe.window().finish();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame-ns: %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
  return running ? kExitOk : scriptStatus(game.script);
}

int play(FrontEnd& fe, Game& game, const AppOptions& o, const StateDump& dump, DumpWriter& writer) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  AppServices* app = game.engine.system<AppServices>();
  const bool timed = o.common.maxSecondsGiven && !game.script;
  while (fe.pollEvents()) {
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // In the background the game stands still unless it is set to run there.
    if (!fe.focused() && app && !app->runInBackground()) {
      fe.idle(50);
      continue;
    }
    if (!game.advance(dt)) return scriptStatus(game.script);
    fe.render();
    fe.present();
    // Without vsync to hold the pace, a frame waits out its 1/60 s (no point drawing more).
    if (!fe.window().vsync()) std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    if (timed && game.engine.time().unscaledTime >= o.common.maxSeconds) {
      writer.write(dump.build());
      return kExitOk;
    }
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  pl::automation::ignoreFileSizeSignal();
  AppOptions o;
  if (int status = passline::app::parseWindowCommandLine(o, argc, argv); status >= 0) return status;

  std::optional<Script> script;
  std::string error;
  const passline::BotSkill* skill = passline::botSkillNamed(o.common.botSkill, error);
  if (!skill) {
    std::cerr << "passline: " << error << "\n";
    return kExitBadInput;
  }
  if (!o.common.script.empty()) {
    ScriptParse parsed = loadScript(o.common.script);
    for (const ScriptError& e : parsed.errors) std::cerr << e.message() << "\n";
    if (!parsed.ok()) return kExitBadInput;
    script = std::move(parsed.script);
    if (!applyScriptHeader(o.common, *script, error)) {
      std::cerr << "passline: " << error << "\n";
      return kExitBadInput;
    }
  }
  DumpWriter writer;
  if (!o.common.dump.empty() && !writer.open(o.common.dump, error)) {
    std::cerr << "passline: " << error << "\n";
    return kExitBadInput;
  }
  Settings settings;
  if (!passline::app::loadSettings(o, settings, error)) {
    std::cerr << "passline: " << error << "\n";
    return kExitBadInput;
  }

  const std::filesystem::path store = passline::app::storePath(o, settings);
  std::unique_ptr<Engine> engine = passline::app::makeEngine(o, std::move(settings));
  ProfileReport profile(*engine, o.common.profile);
  FrontEndOptions fo;
  fo.window.width = o.common.width;
  fo.window.height = o.common.height;
  fo.window.fullscreen = o.fullscreen;
  fo.sound = !o.mute;
  fo.fontCacheFile = (store.parent_path() / "font-atlas.cache").string();
  std::unique_ptr<FrontEnd> fe = FrontEnd::open(*engine, fo, error);
  if (!fe) {
    std::cerr << "passline: " << error << ".\n";
    if (error.rfind("no display", 0) == 0)
      std::cerr << "passline needs a display: run it in a desktop session, under xvfb-run, or with "
                   "SDL_VIDEODRIVER=offscreen. passline-sim plays without one.\n";
    return kExitNoDisplay;
  }
  if (!passline::app::installContent(*engine, o)) return kExitBadInput;

  // The same dump sections and host as passline-sim, so that a script plays the same in both.
  StateDump dump;
  addEngineSections(dump, *engine);
  passline::addGameSections(dump);
  passline::GameHost host(*engine, *skill, o.common.seed);
  std::optional<ScriptRunner> runner;
  if (script) runner.emplace(*engine, host, dump, writer, std::move(*script));
  InputRecorder recorder;
  if (!o.common.record.empty() &&
      !recorder.open(o.common.record, o.common, "passline", error)) {
    std::cerr << "passline: " << error << "\n";
    return kExitBadInput;
  }
  Game game{*engine, runner ? &*runner : nullptr, o.common.bot ? host.bot() : nullptr,
            recorder.active() ? &recorder : nullptr};
  if (o.common.start == "GamePlay" && !game.script && !o.common.bot) game.startPlay = &host;
  if (o.common.bot && !game.bot) std::cerr << "passline: this build has no bot; the game waits for you\n";

  int status;
  if (o.benchFrames > 0 && o.benchStart) status = benchStart(*fe, game, o.benchFrames);
  else if (o.benchFrames > 0) status = bench(*fe, game, o.benchFrames);
  else if (o.firstFrame) status = firstFrame(*fe, game);
  else if (!o.screenshot.empty()) status = screenshot(*fe, game, o.frames, o.screenshot, dump, writer, !o.common.dump.empty());
  else status = play(*fe, game, o, dump, writer);
  if (!recorder.finish()) {
    std::cerr << "passline: " << recorder.failure() << "\n";
    status = kExitBadInput;
  }
  if (!fe->failure().empty()) {
    std::cerr << "passline: " << fe->failure() << ".\n";
    status = kExitNoDisplay;
  }
  fe.reset();  // the sound device stops before the engine goes
  return status;
}
