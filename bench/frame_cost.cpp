// What a frame costs the GL driver: the front end's demonstration scene, the catalogue's
// busiest level in play (the bot drawing its path, the opponents chasing) and the main menu,
// each drawn offscreen at phone sizes on whatever GL the machine has (llvmpipe on a machine
// without a GPU, where every pixel is shaded by the CPU). Each figure stands beside its floor,
// measured in the same run: the same draws with a shader that only writes flat colours (for
// the UI alone: clearing the picture, and the same UI in flat colours). Two more views measure
// what no drawing of the menu's UI can go below on this driver: its images as one flat rectangle
// each, with and without the texts' quads, in one draw, against the clear. Wall time and the
// process's CPU time per frame (the software rasteriser's threads included), medians of several runs.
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

#include "apps/game_host/menu_bot.h"
#include "content/game.h"
#include "frontend/demo_scene.h"
#include "frontend/frame_stats.h"
#include "frontend/gl.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/sprite_atlas.h"
#include "frontend/ui_renderer.h"
#include "frontend/window.h"
#include "level/level_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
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

// `frames` frames of `draw`, each waited for to the end (glFinish), per frame.
Cost timeFrames(const std::function<void()>& draw, int frames) {
  glFinish();
  const double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    draw();
    glFinish();
  }
  const double w1 = seconds(CLOCK_MONOTONIC), c1 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  return {(w1 - w0) * 1e3 / frames, (c1 - c0) * 1e3 / frames};
}

struct View {
  const char* name;
  const char* floorName;
  std::unique_ptr<pl::Engine> engine;
  bool uiOnly = false;      // the UI alone over a cleared picture
  bool floorClears = false;  // the floor only clears (else it draws the same with flat shaders)
  // The UI drawn as the least geometry that covers its pixels, flat, in one draw: what no
  // drawing of it can go below on this driver.
  pl::UiRenderer::Outline outline = pl::UiRenderer::Outline::Off;
};

std::unique_ptr<pl::Engine> makeEngine() {
  pl::EngineOptions eo;
  eo.settings.writeEventFiles = false;
  return pl::createEngine(eo);
}

// The gameplay scene before play, the main menu up over the pitch and its tweens settled.
bool buildMenu(View& v) {
  v.engine = makeEngine();
  passline::GameOptions options;
  options.levelsDir = std::string(PASSLINE_SOURCE_DIR) + "/data/levels";
  options.startScene = passline::kGamePlayScene;
  std::vector<std::string> errors;
  if (!passline::installGame(*v.engine, options, errors)) return false;
  for (int i = 0; i < 70; ++i) v.engine->frame(kStep);
  return true;
}

// The busiest level, played by the bot until the ball has been travelling for a while.
bool buildLevel(View& v, bool shortRun) {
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
  const int wanted = shortRun ? 5 : 45;
  for (int i = 0; i < 60 * 30 && travelling < wanted; ++i) {
    bot->beforeFrame(*v.engine);
    v.engine->frame(kStep);
    auto* gm = passline::GameManager::instance;
    if (gm && gm->IsGamePlayState()) ++travelling;
  }
  std::printf("level %d of the catalogue (%d opponents and hazards), %s\n", options.testLevel, load,
              travelling >= wanted ? "in play" : "never reached play: drawn as it stands");
  return true;
}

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
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) shortRun = true;
    else if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) pictures = argv[++i];
    else if (std::strcmp(argv[i], "--view") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) runs = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: bench_frame_cost [--short] [--pictures DIR] [--view NAME] [--runs N]\n");
      return 2;
    }
  }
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
  const bool sceneReady = scene.init();
  const double i1 = seconds(CLOCK_MONOTONIC);
  const bool uiReady = sceneReady && ui.init();
  const double i2 = seconds(CLOCK_MONOTONIC);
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
  views.push_back({"demo", "flat shader", nullptr, false, false});
  views.push_back({"level", "flat shader", nullptr, false, false});
  views.push_back({"menu", "flat shader", nullptr, false, false});
  views.push_back({"menu UI", "clear only", nullptr, true, true});
  views.push_back({"menu UI", "flat UI", nullptr, true, false});
  views.push_back({"UI boxes+text", "clear only", nullptr, true, true, pl::UiRenderer::Outline::ImagesAndTexts});
  views.push_back({"UI boxes", "clear only", nullptr, true, true, pl::UiRenderer::Outline::Images});
  bool built = buildDemo(views[0]) && buildLevel(views[1], shortRun);
  for (size_t i = 2; i < views.size(); ++i) built = built && buildMenu(views[i]);
  if (!built) {
    std::printf("FAILED: the game could not be installed\n");
    return 1;
  }

  struct Size {
    int w, h;
  };
  std::vector<Size> sizes = {{540, 960}, {1080, 1920}};
  if (shortRun) sizes.resize(1);
  if (shortRun) runs = 1;
  const int frames = shortRun ? 1 : 8;

  if (!only.empty() && std::none_of(views.begin(), views.end(), [&](const View& v) { return only == v.name; })) {
    std::fprintf(stderr, "no view is called '%s' (demo, level, menu, menu UI, UI boxes+text, UI boxes)\n", only.c_str());
    return 2;
  }
  std::printf("%-13s %-10s %-12s %9s %9s %6s %9s %9s %6s %7s %6s\n", "view", "size", "floor", "wall ms", "floor",
              "ratio", "cpu ms", "floor", "ratio", "shapes", "quads");
  for (View& v : views) {
    if (!only.empty() && only != v.name) continue;
    for (const Size& s : sizes) {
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
      const auto real = [&] {
        if (v.uiOnly) clear();
        else scene.draw(e, s.w, s.h);
        ui.setOutlineOnly(v.outline);
        ui.draw(e, s.w, s.h);
        ui.setOutlineOnly(pl::UiRenderer::Outline::Off);
      };
      const auto floor = [&] {
        if (v.floorClears) {
          clear();
          return;
        }
        scene.setFlatShading(true);
        ui.setFlatShading(true);
        real();
        scene.setFlatShading(false);
        ui.setFlatShading(false);
      };
      // One of each first: the driver builds its shader variants on first use.
      const Cost first = timeFrames(real, 1);
      timeFrames(floor, 1);
      if (&v == &views.front() && &s == &sizes.front())
        std::printf("first frame drawn (shaders compiled by the driver): %.2f ms\n", first.wallMs);
      pl::FrameStats wall(runs), cpu(runs), floorWall(runs), floorCpu(runs);
      for (int r = 0; r < runs; ++r) {
        const Cost a = timeFrames(real, frames), b = timeFrames(floor, frames);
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
      std::printf("%-13s %-10s %-12s %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %7zu %6zu\n", v.name, size, v.floorName, w, fw,
                  fw > 0 ? w / fw : 0.0, c, fc, fc > 0 ? c / fc : 0.0, scene.counts().meshes, ui.mesh().quadCount());
      if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        std::printf("FAILED: the GL driver reported error 0x%x\n", err);
        return 1;
      }
    }
  }
  std::printf("medians of %d runs of %d frames each\n%s\n", runs, frames,
              shortRun ? "OK (short run: figures not checked)" : "OK");
  return 0;
}
