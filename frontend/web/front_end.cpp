/*
 * Wires the browser's events for one canvas to one engine and keeps the renderers in step with the
 * canvas and its WebGL context. Input reaches the engine from the callbacks as the browser sends
 * it, not from pollEvents. Page visibility and the state of the context are tracked apart, and
 * setForeground gets true only when the page is visible and the context is held. The canvas is
 * measured in pollEvents and again in render.
 */
#include "frontend/web/front_end.h"

#include <emscripten/html5.h>

#include "platform/app/app_services.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pl {
namespace {

// onTouch's answer has no say in the result: a touch the game ignores, as while it is in the
// background, is still kept from the browser.
EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* e, void* self) {
  static_cast<FrontEnd*>(self)->onTouch(type, e);
  // Taken in full: the page neither scrolls nor zooms, and the browser sends no mouse
  // events made up from the touch. A cancel cannot be taken (the browser says so on the
  // console when asked to).
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* e, void* self) {
  return static_cast<FrontEnd*>(self)->onMouse(type, e) ? EM_TRUE : EM_FALSE;
}

EM_BOOL visibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<FrontEnd*>(self)->setVisible(!e->hidden);
  return EM_FALSE;
}

EM_BOOL contextLostCallback(int, const void*, void* self) {
  static_cast<FrontEnd*>(self)->contextLost();
  return EM_TRUE;  // the browser may then give the context back
}

// The Vibration API, where the browser and the device have it (phones; not desktops or iOS).
EM_JS(void, pl_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// The system's "reduce motion" preference, as the browser passes it on.
EM_JS(int, pl_prefers_reduced_motion, (), {
  return (window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
});

void readMotionPreference(Engine& engine) {
  if (AppServices* app = engine.system<AppServices>()) app->setSystemReducedMotion(pl_prefers_reduced_motion() != 0);
}

EM_BOOL contextRestoredCallback(int, const void*, void* self) {
  static_cast<FrontEnd*>(self)->contextRestored();
  return EM_TRUE;
}

}  // namespace

std::unique_ptr<FrontEnd> FrontEnd::open(Engine& engine, const FrontEndOptions& options, std::string& error) {
  // The constructor is private, out of make_unique's reach. A failure below destroys this
  // half-made front end, so the destructor has to cope with a null window_.
  std::unique_ptr<FrontEnd> fe(new FrontEnd(engine));
  fe->window_ = Window::open(options.window, error);
  if (!fe->window_) return nullptr;
  if (!fe->initRenderers("the browser's WebGL2", error)) return nullptr;
  // Comes before the events are hooked, so the first touch already meets the right pixel scale.
  fe->syncScreenSize();
  fe->hookEvents(true);
  if (options.sound)
    if (AudioSystem* audio = engine.system<AudioSystem>()) fe->audio_.open(*audio);
  if (AppServices* app = engine.system<AppServices>()) app->setVibrator([](int ms) { pl_vibrate(ms); });
  readMotionPreference(engine);
  // The browser reports only changes of visibility, and visible_ starts true: a page opened in a
  // background tab has to be asked about once.
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
    fe->setVisible(false);
  return fe;
}

FrontEnd::~FrontEnd() {
  if (AppServices* app = engine_.system<AppServices>()) app->setVibrator(nullptr);
  if (window_) hookEvents(false);  // a front end whose canvas gave no context hooked nothing
  audio_.close();
}

// A null callback takes a handler off again, so one list serves both ways; an event added here
// must also pass null when `on` is false.
void FrontEnd::hookEvents(bool on) {
  const char* canvas = window_->canvas().c_str();
  void* self = on ? this : nullptr;
  auto touch = on ? touchCallback : nullptr;
  auto mouse = on ? mouseCallback : nullptr;
  emscripten_set_touchstart_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchmove_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchend_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_mousedown_callback(canvas, self, EM_FALSE, mouse);
  emscripten_set_mousemove_callback(canvas, self, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(canvas, self, EM_FALSE, mouse);
  emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? visibilityCallback : nullptr);
  emscripten_set_webglcontextlost_callback(canvas, self, EM_FALSE, on ? contextLostCallback : nullptr);
  emscripten_set_webglcontextrestored_callback(canvas, self, EM_FALSE, on ? contextRestoredCallback : nullptr);
}

void FrontEnd::setVisible(bool visible) {
  visible_ = visible;
  if (visible) readMotionPreference(engine_);  // changed in the system's settings meanwhile
  // A page shown while its context is lost stays held; contextRestored then brings the game
  // forward.
  setForeground(visible_ && !contextLost_);
}

void FrontEnd::contextLost() {
  if (contextLost_) return;
  contextLost_ = true;
  log::warn("the WebGL context was lost; the game waits for it to come back");
  setForeground(false);
}

void FrontEnd::contextRestored() {
  if (!contextLost_) return;
  // Comes first, as the rebuild makes GL objects and needs the context current and the old names
  // forgotten.
  window_->contextRestored();
  std::string error;
  if (!rebuildRenderers(error)) {
    // contextLost_ stays true here, so drawable() remains false, and a non-empty reason makes
    // pollEvents return false.
    failure_ = error;
    return;
  }
  contextLost_ = false;
  log::info("the WebGL context is back; the renderers were built again");
  setForeground(visible_);
}

void FrontEnd::syncScreenSize() {
  window_->fitToPage();
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w != engine_.screenWidth() || h != engine_.screenHeight()) engine_.setScreenSize(w, h);
  const ScreenInsets insets = window_->safeAreaInsets();
  if (!(insets == engine_.screenInsets())) engine_.setScreenInsets(insets);
  const double cw = window_->cssWidth(), ch = window_->cssHeight();
  // Taken per axis from the rounded buffer size: a 400 by 800 CSS canvas with a 600 by 1200 buffer
  // gives (1.5, 1.5). A canvas with no CSS size gets (1, 1) instead of a division by zero.
  input_.setPixelScale(cw > 0 && ch > 0 ? Vec2(static_cast<float>(w / cw), static_cast<float>(h / ch)) : Vec2(1, 1));
}

bool FrontEnd::onTouch(int type, const void* event) {
  return foreground_ && input_.touch(type, *static_cast<const EmscriptenTouchEvent*>(event), engine_.input());
}

bool FrontEnd::onMouse(int type, const void* event) {
  return foreground_ && input_.mouse(type, *static_cast<const EmscriptenMouseEvent*>(event), engine_.input());
}

bool FrontEnd::pollEvents() {
  syncScreenSize();
  return failure_.empty();
}

void FrontEnd::render() {
  // frameTook may have changed the pixel ratio since pollEvents. Resizing a canvas clears it, so
  // the fit has to come before the drawing.
  syncScreenSize();
  draw();
}

}  // namespace pl
