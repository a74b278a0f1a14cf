#pragma once
// What the desktop window's front end and the web page's share, over their platform's own
// window, input and sound classes: the scene and UI renderers drawing the engine's frame into
// the window's framebuffer, showing and capturing it, and what going to the background does.
// Each front end adds how its platform opens, follows the window's size and delivers events.
#include <memory>
#include <optional>
#include <string>

#include "frontend/frame_drawing.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/ui_renderer.h"
#include "platform/core/engine.h"

namespace pl {

template <class Window, class Input, class Audio>
class FrontEndCore {
 public:
  FrontEndCore(const FrontEndCore&) = delete;
  FrontEndCore& operator=(const FrontEndCore&) = delete;

  void present() {  // shows what render drew
    window_->swap();
    ++framesShown_;
  }
  Picture capture() const { return readFramebuffer(window_->drawableWidth(), window_->drawableHeight()); }

  bool focused() const { return foreground_; }  // false while in the background
  Window& window() { return *window_; }
  const SceneRenderer& sceneRenderer() const { return *scene_; }
  const UiRenderer& uiRenderer() const { return *ui_; }
  bool soundOn() const { return audio_.active(); }
  bool warmedUp() const { return warmUpPart_ < 0; }  // the renderers' warm-up is over (see warmUp)
  // Why the window cannot go on (the driver refused the scene's shaders), or empty.
  const std::string& failure() const { return failure_; }

 protected:
  explicit FrontEndCore(Engine& engine) : engine_(engine) {
    scene_.emplace();
    ui_.emplace();
  }
  ~FrontEndCore() = default;

  // What the first frame (the loading screen, UI alone) needs of the renderers' GL objects,
  // on the window's context. False with the reason when the driver (named in the message)
  // refuses the shader.
  bool initRenderers(const char* driver, std::string& error) {
    driver_ = driver;
    return initFirstFrame(error);
  }
  // The context came back after the driver lost it, and every GL object went with the old
  // one: the renderers start again from nothing, as on opening, and the next frame draws the
  // game as it stands.
  bool rebuildRenderers(std::string& error) {
    scene_.emplace();
    ui_.emplace();
    warmUpPart_ = 0;
    return initFirstFrame(error);
  }
  // The scene, then the UI over it, into the back buffer at the window's drawable size (the
  // scene only cleared where the UI hides it all). The rest of the shaders are built once the
  // first frame is on screen, a part a frame, so that the player sees the game's own screen
  // sooner and no frame of the loading screen is held up; the scene's at once if a frame has
  // shapes to draw before.
  void draw() {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    if (failure_.empty()) {
      // Behind the loading screen the scene's programs are built a part a frame; a frame with
      // shapes to draw builds what is left at once.
      const bool needed = SceneRenderer::hasWork(engine_);
      if (!scene_->ready() && (framesShown_ > 0 || needed)) {
        if (!(needed ? scene_->init() : scene_->initNext()))
          failure_ = driver_ + " refused the scene renderer's shaders (see the log)";
      } else if (!ui_->runsReady() && framesShown_ > 0) {
        if (!ui_->initRuns()) failure_ = driver_ + " refused the UI renderer's shaders (see the log)";
      } else {
        warmUp();
      }
    }
    drawFrame(engine_, *scene_, *ui_, w, h);
  }
  // Once both renderers' programs are built, and while no scene is drawn (the loading screen),
  // a part of their warm-up a frame (see SceneRenderer::warmUp), before the frame clears it:
  // the menu's first frame then finds every program's machine code made.
  void warmUp() {
    if (warmUpPart_ < 0 || !scene_->ready() || !ui_->runsReady()) return;
    if (SceneRenderer::hasWork(engine_)) {
      warmUpPart_ = -1;  // a scene is drawn: its own draws make what is left
      return;
    }
    const int part = warmUpPart_++;
    if (!scene_->warmUp(part) && !ui_->warmUp(part - SceneRenderer::kWarmUpParts)) warmUpPart_ = -1;
  }
  // Leaving the foreground lets go of the fingers on the screen, silences the sound and
  // pauses the application; coming back undoes the last two.
  void setForeground(bool on) {
    if (on == foreground_) return;
    foreground_ = on;
    if (!on) input_.cancel(engine_.input());
    audio_.pause(!on);
    engine_.applicationPause(!on);
  }

  bool initFirstFrame(std::string& error) {
    if (ui_->initFirstFrame()) return true;
    error = driver_ + " refused the renderer's shaders (see the log)";
    return false;
  }

  Engine& engine_;
  // Declared first, so destroyed last: the renderers' GL objects go before their context.
  // The renderers are made again from nothing when a lost context comes back.
  std::unique_ptr<Window> window_;
  std::optional<SceneRenderer> scene_;
  std::optional<UiRenderer> ui_;
  Input input_;
  Audio audio_;
  bool foreground_ = true;
  long framesShown_ = 0;
  int warmUpPart_ = 0;  // the next part of the renderers' warm-up, -1 once done
  std::string driver_;
  std::string failure_;
};

}  // namespace pl
