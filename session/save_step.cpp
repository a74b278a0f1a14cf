/*
 * Opens a store transaction that lasts as long as its SaveStep.
 */
#include "session/save_step.h"

#include "platform/core/engine.h"

namespace passline {

SaveStep::SaveStep(pl::Engine& engine) {
  if (pl::Store* store = engine.system<pl::Store>()) transaction_.emplace(*store);
}

}  // namespace passline
