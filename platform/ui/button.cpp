/*
 * Picks the button's tint; being non-interactable outranks being pressed.
 */
#include "platform/ui/button.h"

namespace pl {

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace pl
