// What a frame costs the GL driver: the front end's demonstration scene, the catalogue's
// busiest level in play (the bot drawing its path, the opponents chasing) and the main menu,
// each drawn offscreen at phone sizes on whatever GL the machine has (llvmpipe on a machine
// without a GPU, where every pixel is shaded by the CPU). Each figure stands beside its floor,
// measured in the same run: the same draws with a shader that only writes flat colours (for
// the UI alone: clearing the picture, and the same UI in flat colours). Two more views measure
// what no drawing of the menu's UI can go below on this driver: its images as one flat rectangle
// each, with and without the texts' quads, in one draw, against the clear. Wall time and the
// process's CPU time per frame (the software rasteriser's threads included), medians of several runs.
// The screens between levels (level complete, the chest over it, kits, rate-us, the two ad
// cards) are drawn at the large size, as the window draws a frame (the scene skipped where the
// UI hides it), with the 95th percentile of their frames: `--threads 2` holds llvmpipe to two
// rasteriser threads, a phone-class share of the CPU, and fails a screen over 16.7 ms there.
// `--draw-all` draws every quad of the UI and the scene live under it, for a before-and-after.
// `--short` draws one frame of each at the small size and only checks that it works; without
// a GL context it says so and exits 77 (skipped).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/ads_manager.h"
#include "apps/game_host/menu_bot.h"
#include "content/game.h"
#include "frontend/demo_scene.h"
#include "frontend/frame_drawing.h"
#include "frontend/frame_stats.h"
#include "frontend/gl.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/sprite_atlas.h"
#include "frontend/ui_renderer.h"
#include "frontend/window.h"
#include "level/level_catalogue.h"
#include "platform/core/engine.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "rewards/rate_us_manager.h"
#include "session/game_manager.h"

#include "busiest_level.h"

namespace {

constexpr int kSkipped = 77;
constexpr float kStep = 1.0f / 60.0f;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A colour and depth target of the size measured; the window itself stays small.
class Target {
 public:
  Target(int w, int h) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~Target() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, rb_);
    glDeleteFramebuffers(1, &fbo_);
  }
  Target(const Target&) = delete;
  bool complete() const { return complete_; }

 private:
  GLuint fbo_ = 0, rb_[2] = {0, 0};
  bool complete_ = false;
};

struct Cost {
  double wallMs = 0, cpuMs = 0;
};

// `frames` frames of `draw`, each waited for to the end (glFinish), per frame; each frame's
// wall time also goes to `each` (ms) when given.
Cost timeFrames(const std::function<void()>& draw, int frames, pl::FrameStats* each = nullptr) {
  glFinish();
  const double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  double last = w0;
  for (int i = 0; i < frames; ++i) {
    draw();
    glFinish();
    if (each) {
      const double now = seconds(CLOCK_MONOTONIC);
      each->add((now - last) * 1e3);
      last = now;
    }
  }
  const double w1 = seconds(CLOCK_MONOTONIC), c1 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  return {(w1 - w0) * 1e3 / frames, (c1 - c0) * 1e3 / frames};
}

struct View;
using Build = bool (*)(View&);

struct View {
  const char* name;
  const char* floorName;
  Build build;
  bool uiOnly = false;      // the UI alone over a cleared picture
  bool floorClears = false;  // the floor only clears (else it draws the same with flat shaders)
  // The UI drawn as the least geometry that covers its pixels, flat, in one draw: what no
  // drawing of it can go below on this driver.
  pl::UiRenderer::Outline outline = pl::UiRenderer::Outline::Off;
  bool largeOnly = false;  // measured at the large size only
  bool framed = false;     // a screen of the game: its frames' 95th percentile has a target
  // The floor is the same UI drawn as its outline (see `outline`), in the same run.
  pl::UiRenderer::Outline floorOutline = pl::UiRenderer::Outline::Off;
  double target = 0;  // the most the wall time may be of the floor's (0: reported only)
  std::unique_ptr<pl::Engine> engine{};
};

// A frame within a 60 Hz display's budget, for every screen of the game at a phone's size.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Without the settings file, as the tests run: no ad units, so no banner over the menu. With it
// (for the ad cards) the local ad service fills loads as the shipped settings say.
std::unique_ptr<pl::Engine> makeEngine(bool withSettings = false) {
  pl::EngineOptions eo;
  if (withSettings) eo.settings = pl::Settings::load(std::string(PASSLINE_SOURCE_DIR) + "/data/settings.toml");
  eo.settings.writeEventFiles = false;
  return pl::createEngine(eo);
}

// The gameplay scene before play, the main menu up over the pitch and its tweens settled.
bool buildMenu(View& v, bool withSettings = false) {
  v.engine = makeEngine(withSettings);
  passline::GameOptions options;
  options.levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  options.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  if (!passline::installGame(*v.engine, options, errors)) return false;
  for (int i = 0; i < 70; ++i) v.engine->frame(kStep);
  return true;
}

// The busiest level, played by the bot until the ball has been travelling for a while.
bool g_shortRun = false;

bool buildLevel(View& v) {
  v.engine = makeEngine();
  passline::GameOptions options;
  options.levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  int load = 0;
  options.testLevel = passline::bench::busiestLevel(passline::loadLevelCatalogue(options.levelsDir), load);
  options.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  if (options.testLevel == 0 || !passline::installGame(*v.engine, options, errors)) return false;
  auto bot = passline::makePlayerBot();
  int travelling = 0;
  const int wanted = g_shortRun ? 5 : 45;
  for (int i = 0; i < 60 * 30 && travelling < wanted; ++i) {
    bot->beforeFrame(*v.engine);
    v.engine->frame(kStep);
    auto* gm = pl::service<passline::GameManager>();
    if (gm && gm->IsGamePlayState()) ++travelling;
  }
  std::printf("level %d of the catalogue (%d opponents and hazards), %s\n", options.testLevel, load,
              travelling >= wanted ? "in play" : "never reached play: drawn as it stands");
  return true;
}

void frames(pl::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(kStep);
}

bool clickButton(pl::Engine& e, const char* name) {
  pl::GameObject* go = e.find(name);
  return go && e.system<pl::UiSystem>()->click(*go);
}

// The menu of a first game (the tutorial's hint is due), then PLAY.
bool startPlay(View& v) {
  if (!buildMenu(v) || !clickButton(*v.engine, "PlayBtn")) return false;
  frames(*v.engine, 40);
  return true;
}

// The screens between levels, each reached as in a game and left to settle (the panels' tweens
// ended, the coins counted).
bool buildComplete(View& v) {
  if (!startPlay(v)) return false;
  pl::service<passline::GameManager>()->LevelComplete(0);
  frames(*v.engine, 80);
  return true;
}

// The chest as it comes: the third key earned by a won level opens it over the level's panel.
bool buildChest(View& v) {
  if (!startPlay(v)) return false;
  v.engine->system<pl::Store>()->setInt("Keys", 2);
  pl::service<passline::GameManager>()->LevelComplete(0);
  frames(*v.engine, 60 * 2 + 40);
  return v.engine->find("ChestDialogue") != nullptr;
}

bool buildKits(View& v) {
  if (!buildMenu(v) || !clickButton(*v.engine, "SkinBtn")) return false;
  frames(*v.engine, 30);
  return true;
}

bool buildRateUs(View& v) {
  if (!buildMenu(v) || !pl::service<passline::RateUsManager>()) return false;
  pl::service<passline::RateUsManager>()->ShowRateUsDialogue();
  frames(*v.engine, 30);
  return true;
}

// An ad card over the menu, once the local ad service has one loaded.
bool buildAd(View& v, bool video) {
  if (!buildMenu(v, true)) return false;
  passline::AdsManager* ads = pl::service<passline::AdsManager>();
  for (int i = 0; i < 60 * 10 && ads && !(video ? ads->IsRewardedeAvailable() : ads->IsInterstitialAvailable()); ++i)
    frames(*v.engine, 1);
  if (!ads || !(video ? ads->IsRewardedeAvailable() : ads->IsInterstitialAvailable())) return false;
  if (video) ads->ShowRewardededVideo();
  else ads->ShowInterstitial();
  frames(*v.engine, 60);
  return true;
}

bool buildMenuView(View& v) { return buildMenu(v); }
bool buildInterstitial(View& v) { return buildAd(v, false); }
bool buildVideoAd(View& v) { return buildAd(v, true); }

bool buildDemo(View& v) {
  v.engine = makeEngine();
  pl::registerDemoScene(*v.engine);
  v.engine->system<pl::SceneManager>()->loadSceneImmediately(pl::kDemoScene);
  for (int i = 0; i < 60; ++i) v.engine->frame(kStep);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool shortRun = false;
  std::string pictures;  // --pictures DIR: each view's frame as DIR/<view>-<size>.png, to look at
  int runs = 7;          // --runs N: more runs for steadier medians, or for a profiler
  std::string only;      // --view NAME: measure that view alone (say, "menu UI"), to profile it
  int threads = 0;       // --threads N: the software rasteriser's threads, as on a phone-class CPU
  bool drawAll = false;  // --draw-all: nothing left out of the UI, the scene drawn live: to compare
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) shortRun = true;
    else if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) pictures = argv[++i];
    else if (std::strcmp(argv[i], "--view") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) threads = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--draw-all") == 0) drawAll = true;
    else {
      std::fprintf(stderr, "usage: bench_frame_cost [--short] [--pictures DIR] [--view NAME] [--runs N] [--threads N] [--draw-all]\n");
      return 2;
    }
  }
  g_shortRun = shortRun;
  // llvmpipe reads it as the context is made; other drivers ignore it.
  if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  pl::log::setConsole(false);
  std::string error;
  pl::WindowOptions wo;
  wo.width = 64;
  wo.height = 64;
  auto window = pl::Window::open(wo, error);
  if (!window) {
    std::printf("SKIPPED: no GL context could be made (%s)\n", error.c_str());
    return kSkipped;
  }
  window->setVsync(false);
  pl::SceneRenderer scene;
  pl::UiRenderer ui;
  // What the renderers add to start-up: building their shaders, meshes and textures (the
  // driver compiles a shader's machine code at its first draw, timed apart below).
  const double i0 = seconds(CLOCK_MONOTONIC);
  // The floors' own: a scene kept under a backdrop is kept by each renderer in its own shading.
  pl::SceneRenderer flatScene;
  const bool sceneReady = scene.init() && flatScene.init() && flatScene.setFlatShading(true);
  const double i1 = seconds(CLOCK_MONOTONIC);
  const bool uiReady = sceneReady && ui.init();
  const double i2 = seconds(CLOCK_MONOTONIC);
  ui.setLeaveOutHidden(!drawAll);
  if (!sceneReady || !uiReady) {
    std::printf("FAILED: the GL driver refused the renderers' shaders\n");
    return 1;
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // what the window's set-up left behind is not ours to report
  std::printf("GL: %s (%s)\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  const double b0 = seconds(CLOCK_MONOTONIC);
  const size_t texels = pl::bakeSpriteAtlas().rgba.size() / 4;
  const double b1 = seconds(CLOCK_MONOTONIC);
  std::printf("renderers' set-up: scene %.2f ms, UI %.2f ms (with its font atlas; baking the sprite atlas, %zu "
              "texels, %.2f ms of it)\n",
              (i1 - i0) * 1e3, (i2 - i1) * 1e3, texels, (b1 - b0) * 1e3);

  std::vector<View> views;
  // The scene's shading may cost a tenth over flat colours; the menu's UI a fifth over the
  // least geometry that covers its pixels.
  constexpr double kSceneTarget = 1.1, kUiTarget = 1.2;
  views.push_back({"demo", "flat shader", buildDemo, false, false, {}, false, false, {}, kSceneTarget});
  views.push_back({"level", "flat shader", buildLevel, false, false, {}, false, true, {}, kSceneTarget});
  views.push_back({"menu", "flat shader", buildMenuView, false, false, {}, false, true});
  views.push_back({"menu UI", "clear only", buildMenuView, true, true});
  views.push_back({"menu UI", "flat UI", buildMenuView, true, false});
  views.push_back({"menu UI", "boxes+text", buildMenuView, true, false, {}, false, false,
                   pl::UiRenderer::Outline::ImagesAndTexts, kUiTarget});
  views.push_back({"UI boxes+text", "clear only", buildMenuView, true, true, pl::UiRenderer::Outline::ImagesAndTexts});
  views.push_back({"UI boxes", "clear only", buildMenuView, true, true, pl::UiRenderer::Outline::Images});
  for (auto [name, build] : {std::pair<const char*, Build>{"complete", buildComplete}, {"chest", buildChest},
                             {"kits", buildKits}, {"rate-us", buildRateUs}, {"interstitial", buildInterstitial},
                             {"video ad", buildVideoAd}})
    views.push_back({name, "flat shader", build, false, false, {}, !shortRun, true});
  // The busiest screen's UI alone, against a clear and against itself in flat colours.
  views.push_back({"kits UI", "clear only", buildKits, true, true, {}, !shortRun});
  views.push_back({"kits UI", "flat UI", buildKits, true, false, {}, !shortRun});
  struct Size {
    int w, h;
  };
  std::vector<Size> sizes = {{540, 960}, {1080, 1920}};
  if (shortRun) sizes.resize(1);
  if (shortRun) runs = 1;
  const int frames = shortRun ? 1 : 8;

  if (!only.empty() && std::none_of(views.begin(), views.end(), [&](const View& v) { return only == v.name; })) {
    std::fprintf(stderr, "no view is called '%s'; the views:", only.c_str());
    for (const View& v : views) std::fprintf(stderr, " '%s'", v.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::printf("%-13s %-10s %-12s %9s %9s %6s %9s %9s %6s %7s %6s %8s\n", "view", "size", "floor", "wall ms", "floor",
              "ratio", "cpu ms", "floor", "ratio", "shapes", "quads", "p95 ms");
  std::vector<std::string> overBudget, overRatio;
  for (View& v : views) {
    if (!only.empty() && only != v.name) continue;
    // One engine at a time: the game's managers are one per process, the first of each kept.
    if (!v.build(v)) {
      std::printf("FAILED: the game could not be installed, or the '%s' view not reached\n", v.name);
      return 1;
    }
    for (const Size& s : sizes) {
      if (v.largeOnly && &s != &sizes.back()) continue;
      Target target(s.w, s.h);
      if (!target.complete()) {
        std::printf("FAILED: no %dx%d offscreen target\n", s.w, s.h);
        return 1;
      }
      v.engine->setScreenSize(s.w, s.h);
      pl::Engine& e = *v.engine;
      const auto clear = [&] {
        glViewport(0, 0, s.w, s.h);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      };
      const auto frame = [&](pl::SceneRenderer& sceneRenderer) {
        ui.setOutlineOnly(v.outline);
        if (v.uiOnly) {
          clear();
          ui.draw(e, s.w, s.h);
        } else {
          if (drawAll) {
            sceneRenderer.draw(e, s.w, s.h);
            ui.draw(e, s.w, s.h);
          } else {
            pl::drawFrame(e, sceneRenderer, ui, s.w, s.h);
          }
        }
        ui.setOutlineOnly(pl::UiRenderer::Outline::Off);
      };
      const auto real = [&] { frame(scene); };
      const auto floor = [&] {
        if (v.floorClears) {
          clear();
          return;
        }
        if (v.floorOutline != pl::UiRenderer::Outline::Off) {
          clear();
          ui.setOutlineOnly(v.floorOutline);
          ui.draw(e, s.w, s.h);
          ui.setOutlineOnly(pl::UiRenderer::Outline::Off);
          return;
        }
        ui.setFlatShading(true);
        frame(flatScene);
        ui.setFlatShading(false);
      };
      // One of each first: the driver builds its shader variants on first use.
      const Cost first = timeFrames(real, 1);
      timeFrames(floor, 1);
      if (&v == &views.front() && &s == &sizes.front())
        std::printf("first frame drawn (shaders compiled by the driver): %.2f ms\n", first.wallMs);
      pl::FrameStats wall(runs), cpu(runs), floorWall(runs), floorCpu(runs), each(static_cast<size_t>(runs * frames));
      for (int r = 0; r < runs; ++r) {
        const Cost a = timeFrames(real, frames, &each), b = timeFrames(floor, frames);
        wall.add(a.wallMs);
        cpu.add(a.cpuMs);
        floorWall.add(b.wallMs);
        floorCpu.add(b.cpuMs);
      }
      if (!pictures.empty()) {
        real();
        std::string name = v.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        const std::string file = pictures + "/" + name + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
        if (!pl::writePng(file, pl::readFramebuffer(s.w, s.h))) std::printf("cannot write %s\n", file.c_str());
      }
      const double w = wall.median(), fw = floorWall.median(), c = cpu.median(), fc = floorCpu.median();
      char size[16];
      std::snprintf(size, sizeof size, "%dx%d", s.w, s.h);
      std::printf("%-13s %-10s %-12s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %7zu %6zu %8.2f\n", v.name, size, v.floorName, w,
                  fw, fw > 0 ? w / fw : 0.0, c, fc, fc > 0 ? c / fc : 0.0, scene.counts().meshes, ui.mesh().quadCount(),
                  each.p95());
      if (v.framed && &s == &sizes.back() && each.p95() > kFrameBudgetMs)
        overBudget.push_back(std::string(v.name) + " " + size);
      if (v.target > 0 && fw > 0 && w / fw > v.target)
        overRatio.push_back(std::string(v.name) + " " + size + " " + std::to_string(w / fw).substr(0, 4) + " > " +
                            std::to_string(v.target).substr(0, 3));
      if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        std::printf("FAILED: the GL driver reported error 0x%x\n", err);
        return 1;
      }
    }
    v.engine.reset();
  }
  std::printf("medians of %d runs of %d frames each; p95: the 95th percentile of those frames\n", runs, frames);
  if (shortRun) {
    std::printf("OK (short run: figures not checked)\n");
    return 0;
  }
  bool over = false;
  if (!overRatio.empty()) {
    std::printf("OVER TARGET: wall time against the floor of the same run:");
    for (const std::string& o : overRatio) std::printf(" %s;", o.c_str());
    std::printf("\n");
    over = true;
  }
  // A phone-class share of the rasteriser is what the 60 Hz budget is for; with every core of
  // a large machine the figures are only reported.
  if (threads > 0 && threads <= 2 && !overBudget.empty()) {
    std::printf("OVER TARGET: p95 above %.1f ms at the large size:", kFrameBudgetMs);
    for (const std::string& o : overBudget) std::printf(" %s;", o.c_str());
    std::printf("\n");
    over = true;
  }
  if (over) return 1;
  std::printf("OK\n");
  return 0;
}
