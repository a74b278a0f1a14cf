// A kit as the skin screen and the chest show it: sleeves, a shirt with its pattern, shorts and
// socks, built from plain pictures in the kit's colours.
#include <algorithm>
#include <cmath>

#include "content/rewards_screens.h"
#include "rewards/skin_kit.h"

namespace passline::content {

namespace {

using pl::Vec2;

// The shirt's pattern in a `w`-sided shirt, in the shirt's own frame (centre origin).
void pattern(UiKit& kit, pl::GameObject& shirt, const SkinKit& s, float w) {
  auto patch = [&](Vec2 pos, Vec2 size) {
    kit.image(shirt, "Pattern", "", s.trim, anchor::centre, pos, size);
  };
  // A name that matches none of the branches adds no patches, so the shirt stays plain.
  const std::string& p = s.pattern;
  if (p == "hoops") {
    // Each band fills the lower half of its slot, as y grows downward. With a scale of 2, h is w/4
    // and the centres fall at -w/8 and 3w/8, so the last band ends on the shirt's lower edge.
    const int bands = std::max(2, static_cast<int>(s.patternScale));
    const float h = w / (2 * bands);
    for (int i = 0; i < bands; ++i) patch(Vec2(0, -w / 2 + h * (2 * i + 1.5f)), Vec2(w, h));
  } else if (p == "vstripes") {
    // Half the scale, cut to a whole number and held between 2 and 6: a scale of 9 gives 4
    // stripes.
    const int stripes = std::clamp(static_cast<int>(s.patternScale / 2), 2, 6);
    const float b = w / (2 * stripes);
    for (int i = 0; i < stripes; ++i) patch(Vec2(-w / 2 + b * (2 * i + 1.5f), 0), Vec2(b * 0.8f, w));
  } else if (p == "halves") {
    patch(Vec2(w / 4, 0), Vec2(w / 2, w));
  } else if (p == "sash") {
    // Squares 0.2w wide at steps of 0.14w overlap, which makes an unbroken diagonal from upper
    // left to lower right.
    for (int i = 0; i < 7; ++i) patch(Vec2(-w * 0.42f + i * w * 0.14f, -w * 0.42f + i * w * 0.14f), Vec2(w * 0.2f));
  } else if (p == "chevron") {
    // The middle patch sits lowest and each step outward rises by 0.09w, which draws a V.
    for (int i = -3; i <= 3; ++i) patch(Vec2(i * w * 0.13f, -w * 0.05f + std::abs(i) * -w * 0.09f), Vec2(w * 0.18f));
  } else if (p == "checks") {
    const float c = w / 5;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if ((x + y) % 2 == 0) patch(Vec2(-w / 2 + c * (x + 0.5f), -w / 2 + c * (y + 0.5f)), Vec2(c));
  }
}

}  // namespace

pl::GameObject& kitPicture(UiKit& kit, pl::GameObject& parent, const char* name, const SkinKit& s, pl::Vec2 pos,
                           float size) {
  const float w = size * 0.62f;  // the shirt's body
  pl::GameObject& root = kit.node(parent, name, anchor::centre, pos, Vec2(size, size * 1.3f));
  // The parts stack downward from here. For a size of 100 the shirt spans y from -61 to 1, the
  // shorts 1 to 27 and the socks 29 to 59, within the root's 65 either way.
  const float top = -size * 0.3f;
  for (float side : {-1.0f, 1.0f})
    kit.image(root, "Sleeve", "rounded", s.sleeves, anchor::centre, Vec2(side * (w / 2 + size * 0.08f), top - w * 0.2f),
              Vec2(size * 0.2f, w * 0.5f));
  pl::Image& shirt = kit.image(root, "Shirt", "", s.shirt, anchor::centre, Vec2(0, top), Vec2(w, w));
  // The patches hang under the shirt, so their offsets count from its centre, not the root's.
  pattern(kit, shirt.gameObject(), s, w);
  kit.image(root, "Collar", "rounded", s.sleeves, anchor::centre, Vec2(0, top - w / 2), Vec2(w * 0.4f, size * 0.07f));
  const float shortsY = top + w / 2 + size * 0.13f;
  kit.image(root, "Shorts", "rounded", s.shorts, anchor::centre, Vec2(0, shortsY), Vec2(w * 0.95f, size * 0.26f));
  for (float side : {-1.0f, 1.0f})
    kit.image(root, "Sock", "rounded", s.socks, anchor::centre, Vec2(side * w * 0.26f, shortsY + size * 0.3f),
              Vec2(size * 0.15f, size * 0.3f));
  return root;
}

}  // namespace passline::content
