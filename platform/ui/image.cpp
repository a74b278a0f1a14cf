/*
 * Stores how much of a picture is drawn, always as a number from 0 to 1.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/core/log.h"

namespace pl {

void Image::setFillAmount(float f) {
  if (std::isnan(f)) {
    log::warn(Err::FillNotANumber, "Image '{}': fill amount is not a number; using 0", sprite);
    f = 0;
  }
  fillAmount_ = clamp01(f);
}

}  // namespace pl
