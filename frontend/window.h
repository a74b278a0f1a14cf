#pragma once
// The game window and its OpenGL ES 3.0 context (SDL2).
#include <memory>
#include <string>

struct SDL_Window;

namespace pl {

struct WindowOptions {
  std::string title = "Passline";
  int width = 540;  // window points; the drawable may hold more pixels on high-density screens
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Opens SDL video, the window and its context. Null when there is no display to open one
  // on; `error` then says why (SDL's own message included).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;

  int drawableWidth() const;  // pixels the GL framebuffer holds
  int drawableHeight() const;
  void setVsync(bool on);  // off draws as fast as possible (frame timing)
  bool vsync() const { return vsync_; }  // swaps wait for the display
  void swap();
  void finish();  // waits until the GPU has done all the drawing asked of it
  void makeCurrent();  // GL calls go to this window's context (it is made so when opened)
  SDL_Window* sdl() const { return window_; }
  // Which video driver SDL picked ("x11", "offscreen", …).
  const char* driver() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool vsync_ = false;
};

}  // namespace pl
