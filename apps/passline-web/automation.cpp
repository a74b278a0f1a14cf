// The page's automation, for the browser tests and for people testing by hand in a browser's
// console: the same state dump and game operations as passline-sim's scripts, reached as
// `passline.dump()`, `passline.call(...)` and friends (shell.html). Only a page opened with
// `?automation` in its address has them.
#include <emscripten.h>

#include <string>
#include <vector>

#include "apps/passline-web/page.h"
#include "platform/core/input.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace passline::web {
namespace {

bool g_enabled = false;
std::string g_reply;  // the last answer, read by the page before its next call

const char* reply(std::string text) {
  g_reply = std::move(text);
  return g_reply.c_str();
}

const char* answer(const pl::automation::HostResult& r) { return reply(r.isOk() ? "" : r.message); }

}  // namespace

void enableAutomation() {
  g_enabled = true;
  EM_ASM({
    if (typeof window.passlineAutomation === 'function') window.passlineAutomation();
  });
}

}  // namespace passline::web

using passline::web::g_enabled;
using passline::web::page;
using passline::web::reply;

extern "C" {

// The whole state dump as JSON.
EMSCRIPTEN_KEEPALIVE const char* pl_auto_dump() {
  if (!g_enabled) return reply("{}");
  return reply(page().dump.build().dump());
}

// A game operation by name with one numeric argument (NaN for none); "" when it ran.
EMSCRIPTEN_KEEPALIVE const char* pl_auto_call(const char* operation, double arg) {
  if (!g_enabled) return reply("automation is off");
  std::vector<double> args;
  if (arg == arg) args.push_back(arg);
  return passline::web::answer(page().host->call(operation, args));
}

EMSCRIPTEN_KEEPALIVE const char* pl_auto_click(const char* path) {
  if (!g_enabled) return reply("automation is off");
  return passline::web::answer(page().host->click(path));
}

// "x y": the canvas pixel that shows the pitch under a named object, offset along the pitch.
EMSCRIPTEN_KEEPALIVE const char* pl_auto_screen_of(const char* name, double dx, double dz) {
  if (!g_enabled) return reply("automation is off");
  pl::Vec2 at, px;
  auto r = page().host->pitchPointUnder(name, at);
  if (r.isOk()) r = page().host->pitchToScreen(at + pl::Vec2(static_cast<float>(dx), static_cast<float>(dz)), px);
  if (!r.isOk()) return reply("error: " + r.message);
  return reply(std::to_string(px.x) + " " + std::to_string(px.y));
}

// "x y w h": the canvas pixels of the shown UI element with that name (a slash path).
EMSCRIPTEN_KEEPALIVE const char* pl_auto_rect_of(const char* path) {
  if (!g_enabled) return reply("automation is off");
  pl::Engine& engine = *page().engine;
  const pl::UiSystem* ui = engine.system<pl::UiSystem>();
  std::vector<pl::GameObject*> found;
  pl::automation::findByPath(engine, path, found);
  for (pl::GameObject* g : found)
    if (const pl::UiElement* e = g->getComponent<pl::UiElement>(); e && ui && ui->isShown(*g)) {
      const pl::Rect r = e->screenRect();
      return reply(std::to_string(r.min.x) + " " + std::to_string(r.min.y) + " " + std::to_string(r.size.x) + " " +
                   std::to_string(r.size.y));
    }
  return reply(std::string("error: no shown UI element '") + path + "'");
}

// {"held", "x", "y"}: the engine's pointer as the last frame sampled it, canvas pixels.
EMSCRIPTEN_KEEPALIVE const char* pl_auto_pointer() {
  if (!g_enabled) return reply("{}");
  const pl::Input& in = page().engine->input();
  return reply("{\"held\":" + std::string(in.held() ? "true" : "false") + ",\"x\":" + std::to_string(in.position().x) +
               ",\"y\":" + std::to_string(in.position().y) + "}");
}

// Holds the browser's frames (1) or lets them run again (0).
EMSCRIPTEN_KEEPALIVE void pl_auto_hold(int held) {
  if (!g_enabled) return;
  page().held = held != 0;
  page().lastFrameMs = 0;
}

// Runs whole frames of 1/60 s at once and draws the last.
EMSCRIPTEN_KEEPALIVE void pl_auto_step(int frames) {
  if (g_enabled) page().step(frames);
}

}  // extern "C"
