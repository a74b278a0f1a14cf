/*
 * Draws 0 or 1 for each direct child of Parent and activates it on 0; without a Parent nothing
 * changes.
 */
#include "audio/crowd_handler.h"

#include "platform/core/engine.h"

namespace passline {

void CrowdHandler::AdjustAudience() {
  if (!Parent) return;
  pl::Random& random = engine().random();
  for (pl::Transform* spectator : Parent->children())
    spectator->gameObject().setActive(random.range(0, 2) == 0);
}

}  // namespace passline
