#pragma once
// The window front end of one engine: the window and its GL context, the scene and UI
// renderers, pointer input, sound output and focus changes. The program's loop calls
// pollEvents, runs the engine's frame, then render and present.
#include <memory>
#include <string>

#include "frontend/audio_output.h"
#include "frontend/input_translator.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/ui_renderer.h"
#include "frontend/window.h"

namespace pl {

class AudioSystem;
class Engine;

struct FrontEndOptions {
  WindowOptions window;
  bool sound = true;
  // Where fonts other than those the program was built with are kept once baked (beside
  // the player's store); empty for nowhere.
  std::string fontCacheFile;
};

class FrontEnd {
 public:
  // Opens the window on the engine; null when there is no display or no usable GL (the
  // reason in `error`). The engine's screen size becomes the window's drawable size.
  static std::unique_ptr<FrontEnd> open(Engine& engine, const FrontEndOptions& options, std::string& error);
  ~FrontEnd();  // stops the sound first: the engine's mixer must not be called after this
  FrontEnd(const FrontEnd&) = delete;

  // Handles the window's pending events: pointer input, focus (the engine's application
  // pause) and size. False once the window was asked to close.
  bool pollEvents();
  void render();   // draws the scene and the UI into the back buffer
  void present();  // shows what render drew
  void idle(int milliseconds);  // sleeps until an event arrives or the time is up
  Picture capture() const;  // the back buffer as drawn by the last render

  bool focused() const { return focused_; }  // false between losing and regaining focus
  Window& window() { return *window_; }
  const SceneRenderer& sceneRenderer() const { return scene_; }
  const UiRenderer& uiRenderer() const { return ui_; }
  bool soundOn() const { return audio_.active(); }

 private:
  explicit FrontEnd(Engine& engine) : engine_(engine) {}
  void syncScreenSize();
  void setFocus(bool focused);

  Engine& engine_;
  // Declared first, so destroyed last: the renderers' GL objects go before their context.
  std::unique_ptr<Window> window_;
  SceneRenderer scene_;
  UiRenderer ui_;
  InputTranslator input_;
  AudioOutput audio_;
  AudioSystem* soundFor_ = nullptr;  // the mix the sound device opens for after the first frame
  bool shown_ = false;                // a frame has been presented
  bool focused_ = true;
};

}  // namespace pl
