#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace pl {

float canvasScaleFactor(Vec2 screenPx, Vec2 ref, float match) {
  if (screenPx.x <= 0 || screenPx.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
  // A geometric blend, so that halving the width and doubling the height cancel out.
  float logW = std::log2(screenPx.x / ref.x);
  float logH = std::log2(screenPx.y / ref.y);
  return std::exp2(lerp(logW, logH, clamp01(match)));
}

float Canvas::scaleFactor() const {
  const Engine& e = engine();
  return canvasScaleFactor(Vec2(e.screenWidth(), e.screenHeight()), referenceResolution,
                           matchWidthOrHeight);
}

Vec2 Canvas::size() const {
  const Engine& e = engine();
  return Vec2(e.screenWidth(), e.screenHeight()) / scaleFactor();
}

void Canvas::onEnable() {
  if (auto* ui = engine().system<UiSystem>()) ui->add(*this);
}

void Canvas::onDisable() {
  if (auto* ui = engine().system<UiSystem>()) ui->remove(*this);
}

}  // namespace pl
