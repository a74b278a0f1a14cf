#pragma once
// The UI's icons, baked once into a small texture of signed distances, so that drawing them
// costs one texture read per pixel instead of the shape's maths.
//
// Each cell holds one icon over a square of "units" (a unit is half the icon's side; colour in
// rgb, the distance in units in alpha). Distances times the pixels per unit are pixels, so
// edges are smoothed over exactly one pixel at any size. The boxes' rounded corner has a short
// formula (cornerDistance), which their shader works out per pixel instead of reading it.
#include <vector>

#include "frontend/ui_sprites.h"
#include "platform/core/math.h"

namespace pl {

struct SpriteCell {
  Vec2 uvMin{0, 0}, uvMax{0, 0};  // the cell in the texture
  float lo = 0, hi = 0;           // the units its sides span (the same across and down)
  // Texture coordinates of a point in units: x to the right, y downwards on the screen.
  Vec2 uv(Vec2 units) const { return uvMin + (units - Vec2(lo)) / (hi - lo) * (uvMax - uvMin); }
};

struct SpriteAtlas {
  int width = 0, height = 0;
  std::vector<float> rgba;  // row by row from the top; alpha is the distance in the cell's units
};

// The icons' cells (an icon is a sprite drawn in its own colours and shape over the largest
// centred square of its rectangle); false for the nine-slice shapes and the glyph.
bool isIconSprite(Sprite s);
SpriteCell iconCell(Sprite s);  // an icon's cell: units across its square, ±1 at its sides
// The rounded corner the nine-slice shapes stretch, at a point in its units: a unit is the
// corner's radius, the circle's centre at 0,0, the box's edges at u = 1 and v = 1, the inside
// towards negative u and v. The boxes' edge shader works out the same.
float cornerDistance(Vec2 units);
SpriteAtlas bakeSpriteAtlas();

}  // namespace pl
