#pragma once
// A frame of the game into the bound framebuffer: the UI's quads are built first, so that a 3D
// scene the UI hides wholly (a full-screen card) is only cleared, not drawn, and one under a
// dialogue's dark backdrop is drawn once and shown again while the dialogue stays; then the UI.
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "platform/core/engine.h"

namespace pl {

inline void drawFrame(Engine& engine, SceneRenderer& scene, UiRenderer& ui, int width, int height) {
  ui.prepare(engine, width, height);
  if (ui.hidesScene()) scene.clear(engine, width, height);
  else if (ui.dimsSceneSteadily()) scene.drawKept(engine, width, height);
  else scene.draw(engine, width, height);
  ui.drawPrepared(width, height);
}

}  // namespace pl
