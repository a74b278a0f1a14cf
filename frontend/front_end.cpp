/*
 * Ties one engine to a desktop window through SDL. Opening makes the window, then the first-frame
 * shaders, then matches the engine's screen to the drawable size. After that, each poll drains the
 * event queue, follows size and focus, and starts the sound once a frame has been presented.
 */
#include "frontend/front_end.h"

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pl {

std::unique_ptr<FrontEnd> FrontEnd::open(Engine& engine, const FrontEndOptions& options, std::string& error) {
  std::unique_ptr<FrontEnd> fe(new FrontEnd(engine));
  fe->window_ = Window::open(options.window, error);
  if (!fe->window_) return nullptr;
  if (!options.fontCacheFile.empty()) FontAtlas::setCacheFile(options.fontCacheFile);
  if (!fe->initRenderers("the OpenGL ES driver", error)) return nullptr;
  fe->syncScreenSize();
  // Opened once the first frame is on screen, so that finding the sound server does not
  // take the processor from the drawing of that frame.
  if (options.sound) fe->soundFor_ = engine.system<AudioSystem>();
  return fe;
}

FrontEnd::~FrontEnd() { audio_.close(); }

void FrontEnd::syncScreenSize() {
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  // A zero size, as a minimised window may report, leaves the engine's last one in place.
  if (w > 0 && h > 0 && (w != engine_.screenWidth() || h != engine_.screenHeight())) engine_.setScreenSize(w, h);
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_->sdl(), &pw, &ph);
  input_.setDrawableSize(Vec2(w, h));
  // A window 800 points wide with 1600 drawable pixels gives a scale of 2, so a click at x 100
  // lands on pixel 200.
  input_.setPixelScale(pw > 0 && ph > 0 ? Vec2(static_cast<float>(w) / pw, static_cast<float>(h) / ph) : Vec2(1, 1));
}

bool FrontEnd::pollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (input_.handle(e, engine_.input())) continue;
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: setForeground(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: setForeground(true); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: syncScreenSize(); break;
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          default: break;
        }
        break;
      default: break;
    }
  }
  syncScreenSize();
  if (soundFor_ && framesShown_ > 0) {
    audio_.openInBackground(*soundFor_);
    // Cleared so that the device is opened only once.
    soundFor_ = nullptr;
  }
  audio_.poll();
  return open && failure_.empty();
}

void FrontEnd::render() {
  syncScreenSize();
  draw();
}

// With a null event SDL leaves what woke it in the queue, for the next pollEvents to handle.
void FrontEnd::idle(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace pl
