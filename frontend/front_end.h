#pragma once
// The window front end of one engine: the window and its GL context, the scene and UI
// renderers, pointer input, sound output and focus changes. The program's loop calls
// pollEvents, runs the engine's frame, then render and present.
#include <memory>
#include <string>

#include "frontend/audio_output.h"
#include "frontend/front_end_core.h"
#include "frontend/input_translator.h"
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

class FrontEnd : public FrontEndCore<Window, InputTranslator, AudioOutput> {
 public:
  // Opens the window on the engine; null when there is no display or no usable GL (the
  // reason in `error`). The engine's screen size becomes the window's drawable size.
  static std::unique_ptr<FrontEnd> open(Engine& engine, const FrontEndOptions& options, std::string& error);
  ~FrontEnd();  // stops the sound first: the engine's mixer must not be called after this

  // Handles the window's pending events: pointer input, focus (the engine's application
  // pause) and size. False once the window was asked to close, or cannot go on (failure()).
  bool pollEvents();
  void render();  // draws the scene and the UI into the back buffer
  void idle(int milliseconds);  // sleeps until an event arrives or the time is up

 private:
  explicit FrontEnd(Engine& engine) : FrontEndCore(engine) {}
  void syncScreenSize();

  AudioSystem* soundFor_ = nullptr;  // the mix the sound device opens for after the first frame
};

}  // namespace pl
