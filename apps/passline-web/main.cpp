// passline-web: the game as a web page for phones. The same game and scenes as the desktop
// window, drawn with WebGL2, played by touch (or mouse), with Web Audio and saved progress.
// The page (shell.html) shows a loading indicator until the first frame is drawn.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "apps/passline-web/page.h"
#include "apps/automation/engine_sections.h"
#include "content/game.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/file_mirror.h"
#include "platform/store/store.h"
#include "session/game_manager.h"

using namespace pl;

namespace passline::web {
namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stalled page resumes with one short frame, not a leap

EM_JS(void, pl_page_ready, (), {
  if (typeof window.passlineReady === 'function') window.passlineReady();
});

EM_JS(void, pl_page_failed, (const char* message), {
  const text = UTF8ToString(message);
  console.error('passline: ' + text);
  if (typeof window.passlineFailed === 'function') window.passlineFailed(text);
});

// The page offers a waiting new version only while no level is in play.
EM_JS(void, pl_page_between_levels, (int on), {
  if (typeof window.passlineBetweenLevels === 'function') window.passlineBetweenLevels(on !== 0);
});

// 0: the game; 1: the plain icon; 2: the maskable icon.
EM_JS(int, pl_page_wants_icon, (), {
  const query = new URLSearchParams(window.location.search);
  return query.has('icon') ? (query.get('icon') === 'maskable' ? 2 : 1) : 0;
});

// `?pixel-ratio=N` draws at that ratio always (measurements); 0 lets the governor choose.
EM_JS(double, pl_page_pixel_ratio, (), {
  const r = Number(new URLSearchParams(window.location.search).get('pixel-ratio'));
  return r > 0 && r <= 8 ? r : 0;
});

// 0: a player's page; 1: with automation; 2: with automation, frames held from the start
// (they then move only by its steps, as the simulator's and the window's do).
EM_JS(int, pl_page_automation_mode, (), {
  const query = new URLSearchParams(window.location.search);
  return query.has('automation') ? (query.has('hold') ? 2 : 1) : 0;
});

Settings loadSettings() {
  Settings settings;
  settings.loadFile("/data/settings.toml", false);
  settings.applyEnvironment();
  // Event files need a disk and a writer thread; on the page the SDK's events stay in memory.
  settings.writeEventFiles = false;
  return settings;
}

void browserFrame(void*) { page().frame(emscripten_get_now()); }

}  // namespace

Page& page() {
  static Page p;
  return p;
}

void Page::draw() {
  frontEnd->render();
  if (!frontEnd->failure().empty()) {  // the page says so and stops drawing
    pl_page_failed(frontEnd->failure().c_str());
    emscripten_cancel_main_loop();
    held = true;
    return;
  }
  frontEnd->present();
  if (!firstFrameDrawn) {
    firstFrameDrawn = true;
    pl_page_ready();
  }
}

void Page::frame(double nowMs) {
  const double dt = lastFrameMs > 0 ? (nowMs - lastFrameMs) / 1000.0 : 1.0 / 60.0;
  lastFrameMs = nowMs;
  frontEnd->pollEvents();
  // A hidden page stands still (the browser also stops calling, mostly), and held frames
  // move only by automation's steps.
  if (held || !frontEnd->focused()) return;
  frontEnd->frameTook(dt * 1000.0);
  engine->frame(static_cast<float>(dt < kMaxFrameSeconds ? dt : kMaxFrameSeconds));
  draw();
  tellBetweenLevels();
}

void Page::tellBetweenLevels() {
  const passline::GameManager* game = pl::service<GameManager>();
  const int between = !game || game->gamestate != passline::GameState::GamePlay ? 1 : 0;
  if (between == betweenLevels) return;
  betweenLevels = between;
  pl_page_between_levels(between);
}

void Page::step(int frames) {
  frontEnd->pollEvents();
  if (!frontEnd->drawable()) return;  // held while the context is lost, as the browser's frames are
  for (int i = 0; i < frames; ++i) engine->frame(1.0f / 60.0f);
  draw();
  tellBetweenLevels();
}

}  // namespace passline::web

int main() {
  using namespace passline::web;
  Page& p = page();

  // Saved progress first: the files kept in localStorage go back where the store opens them.
  std::string storePath = kProgressFile;
  std::string notSaved;  // why, for the player's notice
  if (p.files.restore() < 0) {
    log::error("Store: this browser keeps no localStorage for the page; progress will not be saved");
    notSaved = "this browser keeps no data for the page";
  } else if (!installFileMirror(p.files, kProgressFolder)) {
    log::error("Store: the file mirror could not be installed; progress will not be saved");
    notSaved = "the page cannot keep files";
  }
  if (!notSaved.empty()) storePath.clear();

  EngineOptions eo;
  eo.storePath = storePath;
  eo.settings = loadSettings();
  p.engine = createEngine(eo);
  if (!notSaved.empty()) p.engine->system<Store>()->markNotSaved(notSaved);
  p.engine->random().setSeed(eo.seed);

  std::string error;
  FrontEndOptions fo;
  fo.window.pixelRatio = pl_page_pixel_ratio();
  p.frontEnd = FrontEnd::open(*p.engine, fo, error);
  if (!p.frontEnd) {
    pl_page_failed(error.c_str());
    return 1;
  }
  if (const int icon = pl_page_wants_icon(); icon > 0) {
    showIcon(*p.engine, icon == 2);
    p.held = true;
    p.step(1);
    return 0;
  }
  passline::GameOptions game;
  game.levelsDir = "/data/levels";
  std::vector<std::string> errors;
  const bool installed = passline::installGame(*p.engine, game, errors);
  for (const std::string& e : errors) log::error("{}", e);
  if (!installed) {
    pl_page_failed("the game's level files could not be used (see the console)");
    return 1;
  }
  pl::automation::addEngineSections(p.dump, *p.engine);
  passline::addGameSections(p.dump);
  p.host.emplace(*p.engine);
  if (const int mode = pl_page_automation_mode(); mode > 0) {
    enableAutomation();
    p.held = mode == 2;
  }

  // The first frame at once, so the loading indicator gives way to the game's own screen.
  p.step(0);
  emscripten_set_main_loop_arg(browserFrame, nullptr, 0, false);
  return 0;
}
