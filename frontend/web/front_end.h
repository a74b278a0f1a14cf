#pragma once
// The web page's front end of one engine: the web twin of frontend/front_end.h. The canvas
// and its WebGL2 context, the same scene and UI renderers as the desktop window, touch and
// mouse input, Web Audio, and the page's visibility (a hidden page pauses the game). The
// page's loop calls pollEvents, runs the engine's frame, then render and present.
#include <memory>
#include <string>

#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/ui_renderer.h"
#include "frontend/web/audio_output.h"
#include "frontend/web/input_translator.h"
#include "frontend/web/window.h"

namespace pl {

class Engine;

struct FrontEndOptions {
  WindowOptions window;
  bool sound = true;
};

class FrontEnd {
 public:
  // Makes the context on the canvas and hooks the page's events to the engine; null when the
  // browser has no usable WebGL2 (the reason in `error`).
  static std::unique_ptr<FrontEnd> open(Engine& engine, const FrontEndOptions& options, std::string& error);
  ~FrontEnd();  // unhooks the page's events and stops the sound
  FrontEnd(const FrontEnd&) = delete;

  // Input arrives from the page's callbacks as it happens; this follows the canvas's size.
  // Always true: a page is closed by the browser, not asked.
  bool pollEvents();
  void render();
  void present();
  Picture capture() const;

  bool focused() const { return visible_; }  // false while the page is hidden
  Window& window() { return *window_; }
  const SceneRenderer& sceneRenderer() const { return scene_; }
  const UiRenderer& uiRenderer() const { return ui_; }
  bool soundOn() const { return audio_.active(); }

  // Called by the page's event callbacks.
  bool onTouch(int eventType, const void* event);
  bool onMouse(int eventType, const void* event);
  void setVisible(bool visible);

 private:
  explicit FrontEnd(Engine& engine) : engine_(engine) {}
  void syncScreenSize();
  void hookEvents(bool on);

  Engine& engine_;
  std::unique_ptr<Window> window_;  // first, so destroyed last: the renderers' GL objects go first
  SceneRenderer scene_;
  UiRenderer ui_;
  InputTranslator input_;
  AudioOutput audio_;
  bool visible_ = true;
};

}  // namespace pl
