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

float expandMatch(Vec2 screenPx, Vec2 ref) {
  // Compared as cross products: no division by a zero size.
  return screenPx.x * ref.y < ref.x * screenPx.y ? 0.0f : 1.0f;
}

float Canvas::scaleFactor() const {
  const Engine& e = engine();
  const Vec2 screen(e.screenWidth(), e.screenHeight());
  const float match = scaleMode == ScaleMode::Expand ? expandMatch(screen, referenceResolution) : matchWidthOrHeight;
  return canvasScaleFactor(screen, referenceResolution, match);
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
