#pragma once
// The web page's front end of one engine: the web twin of frontend/front_end.h. The canvas
// and its WebGL2 context, the same scene and UI renderers as the desktop window, touch and
// mouse input, Web Audio, and the page's visibility (a hidden page pauses the game). A lost
// WebGL context holds the game as a hidden page does, until the browser gives it back and the
// renderers are built again. The page's loop calls pollEvents, runs the engine's frame, then
// render and present.
#include <memory>
#include <string>

#include "frontend/front_end_core.h"
#include "frontend/web/audio_output.h"
#include "frontend/web/input_translator.h"
#include "frontend/web/window.h"

namespace pl {

class Engine;

struct FrontEndOptions {
  WindowOptions window;
  bool sound = true;
};

class FrontEnd : public FrontEndCore<Window, InputTranslator, AudioOutput> {
 public:
  // Makes the context on the canvas and hooks the page's events to the engine; null when the
  // browser has no usable WebGL2 (the reason in `error`).
  static std::unique_ptr<FrontEnd> open(Engine& engine, const FrontEndOptions& options, std::string& error);
  ~FrontEnd();  // unhooks the page's events and stops the sound

  // Input arrives from the page's callbacks as it happens; this follows the canvas's size.
  // True unless the page cannot go on (failure()): a page is closed by the browser, not asked.
  bool pollEvents();
  void render();
  // A browser frame of the game took `ms` (the page's loop says so): on a device too slow for
  // its screen the canvas draws fewer pixels.
  void frameTook(double ms) { window_->frameTook(ms); }

  // Called by the page's event callbacks.
  bool onTouch(int eventType, const void* event);
  bool onMouse(int eventType, const void* event);
  void setVisible(bool visible);
  void contextLost();
  void contextRestored();
  // The canvas can be drawn: its context is not lost.
  bool drawable() const { return !contextLost_; }

 private:
  explicit FrontEnd(Engine& engine) : FrontEndCore(engine) {}
  void syncScreenSize();
  void hookEvents(bool on);
  bool visible_ = true;
  bool contextLost_ = false;
};

}  // namespace pl
