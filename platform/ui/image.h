#pragma once
// A picture filling its element's rectangle: a named sprite tinted by a colour, optionally
// drawn only in part (a fill amount), e.g. a loading bar or a timer ring.
#include <string>

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace pl {

// How a fill amount below 1 cuts the picture: None draws it whole; Horizontal keeps the
// left part, Vertical the bottom part; Radial360 keeps a sector starting at the top and
// running clockwise.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Component {
 public:
  Image() = default;
  explicit Image(std::string sprite, Color color = colors::white)
      : sprite(std::move(sprite)), color(color) {}

  // A sprite the renderer knows: "" (plain rectangle), "rounded", "circle", "key", "coin",
  // "gem", "star", "panel", "lock", …; an unknown name draws as a plain rectangle.
  std::string sprite;
  Color color = colors::white;
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;  // takes presses on it, so nothing below receives them

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);  // clamped to [0, 1]

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace pl
