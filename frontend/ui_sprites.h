#pragma once
// The named sprites an Image can show, drawn as shapes by the UI shader (no textures):
//   "" / "rect"           plain rectangle            "rounded" / "button"  rounded rectangle
//   "panel"               dialogue panel with a rim  "pill" / "bar"        fully rounded ends
//   "circle"  "ring"  "star"  "heart"  "check" / "tick"  "cross" / "close"  "arrow" (right)
//   "triangle" (up)  "play" (right)  "shadow" (soft dark blur)
// Icons in their own colours (the image colour tints them; white keeps them as they are):
//   "coin"  "gem" / "diamond"  "key"  "lock"
// The plain shapes take the image colour. An unknown name draws a rectangle (warned once).
#include <string_view>

namespace pl {

enum class Sprite : int {
  Rect = 0, Rounded, Panel, Circle, Ring, Star, Coin, Gem, Key, Lock, Heart, Check, Cross, Arrow,
  Triangle, Pill, Play, Shadow,
  Glyph = 99  // a letter from the font atlas, not an Image sprite
};

Sprite spriteOf(std::string_view name);  // Rect, with a warning once per name, when unknown

}  // namespace pl
