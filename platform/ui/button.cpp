#include "platform/ui/button.h"

namespace pl {

void Button::invoke() {
  // Each action is copied before it runs: an action may rebind this button's list.
  const size_t n = onClick.size();
  for (size_t i = 0; i < n && i < onClick.size(); ++i) {
    Action a = onClick[i];
    if (a) a();
  }
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace pl
