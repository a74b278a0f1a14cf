#pragma once
// A frame of the game into the bound framebuffer: the UI's quads are built first, so that a 3D
// scene the UI hides wholly (a full-screen card) is only cleared, not drawn, and one under a
// dialogue's dark backdrop while the game's clock stands still (a paused level) is drawn once,
// with the UI under the backdrop, and shown again while the dialogue stays; then the UI over it.
#include <cstddef>
#include <cstdint>

#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "platform/core/engine.h"

namespace pl {

inline void drawFrame(Engine& engine, SceneRenderer& scene, UiRenderer& ui, int width, int height) {
  ui.prepare(engine, width, height);
  if (ui.hidesScene()) {
    scene.clear(engine, width, height);
    ui.drawPrepared(width, height);
    return;
  }
  // Only a scene that stands still may be shown as it was: through a half-dark backdrop the
  // team celebrating under a win card, or a runner making off with the ball under a failed
  // one, is seen to move.
  if (ui.dimsSceneSteadily() && engine.time().timeScale == 0) {
    // The scene and the UI the backdrop dims (the HUD, the panels below, the backdrop) are kept
    // as one picture, drawn afresh when any of it changes.
    const size_t under = ui.quadsUnderBackdrop();
    const uint64_t over = ui.signature(under);
    bool kept = scene.keeps(engine, width, height, over);
    if (!kept && scene.startKeeping(engine, width, height, over)) {
      ui.drawPrepared(width, height, 0, under);
      scene.finishKeeping();
      kept = true;
    }
    if (kept) {
      scene.showKept(width, height);
      ui.drawPrepared(width, height, under);
      return;
    }
  }
  scene.draw(engine, width, height, ui.opaqueCover());
  ui.drawPrepared(width, height);
}

}  // namespace pl
