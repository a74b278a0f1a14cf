#pragma once
// A surface look shared by renderers (held by std::shared_ptr, like any shared asset).
#include <memory>
#include <string>

#include "platform/render/color.h"

namespace pl {

struct Material {
  std::string name;
  Color color = colors::white;
  // An optional second colour drawn in a named pattern ("stripes" for the pitch, "checker",
  // "dots", …); an empty pattern means a plain colour.
  Color secondaryColor = colors::white;
  std::string pattern;
  float patternScale = 1.0f;  // pattern repeats per world unit
  bool emissive = false;      // drawn unlit, at full brightness
  bool transparent = false;   // blended with color.a instead of drawn opaque

  static std::shared_ptr<Material> make(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
  }
};

}  // namespace pl
