#include "content/screen_fit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

float phoneScale(float w, float h) { return std::max(1.0f, std::min(w, h)) / kUnitsAcross; }

SafeInsets safeInsets(float w, float h, const pl::ScreenInsets& device) {
  const float scale = phoneScale(w, h);
  const pl::Vec2 canvas(w / scale, h / scale);
  SafeInsets s;
  // A landscape window keeps a portrait column (at least 1080 units, or 3:4) in its middle.
  const float column = std::min(canvas.x, std::max(kUnitsAcross, canvas.y * kColumnAspect));
  s.left = std::max((canvas.x - column) * 0.5f, device.left / scale);
  s.right = std::max((canvas.x - column) * 0.5f, device.right / scale);
  // The top strip stands for a status bar where the device names none (a window).
  s.top = std::max(kTopInset, device.top / scale);
  // The banner is drawn on the ads canvas, scaled by the screen's height against 1920 units,
  // and sits above the home bar.
  s.bottom = pl::sdk::kBannerHeight * (h / 1920.0f) / scale + device.bottom / scale;
  return s;
}

void FollowsScreenSize::fit() {
  const pl::Engine& e = engine();
  const pl::Vec2 screen(std::max(1, e.screenWidth()), std::max(1, e.screenHeight()));
  const pl::ScreenInsets& insets = e.screenInsets();
  if ((screen != fitted_ || !(insets == fittedInsets_)) && fitTo(screen, insets)) {
    fitted_ = screen;
    fittedInsets_ = insets;
  }
}

bool ScreenFit::fitTo(pl::Vec2 screen, const pl::ScreenInsets& insets) {
  const float scale = phoneScale(screen.x, screen.y);
  if (Target) {
    Target->matchWidthOrHeight = 1.0f;
    Target->referenceResolution = pl::Vec2(kUnitsAcross, screen.y / scale);
  }
  if (SafeArea) {
    const SafeInsets s = safeInsets(screen.x, screen.y, insets);
    SafeArea->stretch(s.left, s.top, s.right, s.bottom);
  }
  return true;
}

}  // namespace passline::content
