#include "platform/ui/image.h"

namespace pl {

void Image::setFillAmount(float f) { fillAmount_ = clamp01(f); }

}  // namespace pl
