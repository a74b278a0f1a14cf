#pragma once
// The root of a UI tree: lays its elements out on a portrait reference canvas that is scaled
// to the screen.
//
// Scaling: the canvas is reference units (1080×1920 by default) scaled by one factor,
//   scale = exp(lerp(ln(W / refW), ln(H / refH), match))
// for a screen of W×H pixels: match 1 scales by the ratio of heights, 0 by the ratio of
// widths, in between a geometric blend. The canvas then covers the whole screen and measures
// (W / scale)×(H / scale) units: stretched elements grow with it and anchored ones keep their
// size in units.
//
// By default (ScaleMode::Expand) the match follows the screen's shape: 0 (width) on screens
// narrower than the reference, 1 (height) on wider ones, i.e. scale = min(W / refW, H / refH).
// The whole reference layout then always fits: a tall phone (1080×2340) gets a canvas of
// 1080×2340 units, full width with room above and below; a wide window (960×540) one of
// 3413×1920, full height with room at the sides; a 9:16 screen exactly the reference.
// ScaleMode::MatchWidthOrHeight uses the fixed matchWidthOrHeight instead.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pl {

class Canvas final : public Component {
 public:
  enum class ScaleMode {
    Expand,              // match width or height by the screen's shape: the reference always fits
    MatchWidthOrHeight,  // a fixed blend: matchWidthOrHeight
  };

  int sortOrder = 0;  // canvases with a higher order are drawn later, on top
  Vec2 referenceResolution{1080, 1920};
  ScaleMode scaleMode = ScaleMode::Expand;
  float matchWidthOrHeight = 1.0f;  // with ScaleMode::MatchWidthOrHeight: 0 width, 1 height

  float scaleFactor() const;  // screen pixels per canvas unit, for the engine's screen
  Vec2 size() const;          // the canvas in canvas units

  void onEnable() override;
  void onDisable() override;
};

// The scale factor for a screen size with a fixed blend (ScaleMode::MatchWidthOrHeight).
float canvasScaleFactor(Vec2 screenPx, Vec2 referenceResolution, float matchWidthOrHeight);
// The match ScaleMode::Expand uses on a screen: 0 when it is narrower than the reference, else 1.
float expandMatch(Vec2 screenPx, Vec2 referenceResolution);

}  // namespace pl
