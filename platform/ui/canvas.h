#pragma once
// The root of a UI tree: lays its elements out on a portrait reference canvas that is scaled
// to the screen.
//
// Scaling: the canvas is reference units (1080×1920 by default) scaled by one factor,
//   scale = exp(lerp(ln(W / refW), ln(H / refH), matchWidthOrHeight))
// for a screen of W×H pixels: match 1 (the default) scales by the ratio of heights, 0 by the
// ratio of widths, in between a geometric blend. The canvas then covers the whole screen and
// measures (W / scale)×(H / scale) units, so on a screen wider than the reference (with
// match 1) stretched elements grow and anchored ones keep their size in units.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pl {

class Canvas final : public Component {
 public:
  int sortOrder = 0;  // canvases with a higher order are drawn later, on top
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 1.0f;

  float scaleFactor() const;  // screen pixels per canvas unit, for the engine's screen
  Vec2 size() const;          // the canvas in canvas units

  void onEnable() override;
  void onDisable() override;
};

// The scale factor for a screen size, as Canvas::scaleFactor computes it.
float canvasScaleFactor(Vec2 screenPx, Vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace pl
