#include "frontend/window.h"

#include <SDL.h>

#include <string_view>

#include "frontend/gl.h"
#include "platform/core/log.h"

namespace pl {

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  // Mouse presses made by touch would arrive twice (as touch and as mouse); the input
  // translator takes fingers from the touch events alone.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: SDL video did not start (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  // Without an X11 or Wayland display SDL falls back to drawing off screen; that counts as a
  // display only when asked for by name (SDL_VIDEODRIVER=offscreen, for tests and captures).
  const std::string_view picked = w->driver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((picked == "offscreen" || picked == "dummy") && !(asked && *asked)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to a screen";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = o.width, height = o.height;
  if (o.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the screen's size from the start: without a window manager to grow it, the
    // drawing surface would keep the size the window was made with.
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    }
  }
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("no display: the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no display: no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->offscreen_ = std::string_view(w->driver()) == "offscreen";
  w->setVsync(o.vsync);
  log::info("window {}x{} on '{}': {} ({})", w->drawableWidth(), w->drawableHeight(),
            w->driver(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::setVsync(bool on) {
  vsync_ = false;
  // Adaptive sync first (a late frame tears instead of waiting a whole interval).
  if (on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)) {
    // Off screen a swap interval is accepted but nothing waits for a display.
    vsync_ = !offscreen_;
    return;
  }
  if (on) log::info("vsync is not available: {}", SDL_GetError());
  SDL_GL_SetSwapInterval(0);
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  // An offscreen surface never waits for a display, so the driver would queue frame after
  // frame without end; finishing each one keeps it at one frame in flight.
  if (offscreen_) glFinish();
}

void Window::finish() { glFinish(); }

const char* Window::driver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

}  // namespace pl

#if defined(__SANITIZE_ADDRESS__)
// Mesa's GL drivers keep allocations until the process ends, so LeakSanitizer would fail
// every program that opened a window; leaks are checked in the tests that open none.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
