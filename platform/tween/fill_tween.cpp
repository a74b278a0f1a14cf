// The fill amount of an image (a loading bar, a timer ring).
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace pl {
namespace {

Image& imageOf(Tween& t) { return static_cast<Image&>(*t.key.get()); }

bool beginFill(Tween& t) {
  t.from.x = imageOf(t).fillAmount();
  t.change.x = t.to.x - t.from.x;
  return true;
}

float applyFill(Tween& t, float e, int loopOffset) {
  Image& image = imageOf(t);
  image.setFillAmount(t.from.x + t.change.x * (static_cast<float>(loopOffset) + e));
  return image.fillAmount();
}

constexpr TweenDriver kFill{&beginFill, &applyFill};

}  // namespace

TweenRef tween::fill(Image& image, float to, float duration) {
  auto s = detail::start(kFill, image, image.gameObject(), duration);
  if (s.tween) s.tween->to.x = clamp01(to);
  return s.ref;
}

}  // namespace pl
