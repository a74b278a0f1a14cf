/*
 * Clones a marker into each set slot of the stadium's back area on awake, numbering it by the
 * slot's place in the list, and is offered as a service until destroyed.
 */
#include "level/distance_manager.h"

#include <string>

#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "passing/foot_calculator.h"
#include "platform/core/engine.h"

namespace passline {

void DistanceManager::awake() {
  services().provide(*this);
  CreateFootCalculatorDistances();
}

void DistanceManager::onDestroy() {
  services().withdraw(*this);
}

void DistanceManager::CreateFootCalculatorDistances() {
  StadiumManager* stadium = service<StadiumManager>();
  if (!stadium || !stadium->StadiumBackArea || !FootCalculatorTemplate) return;
  FootDistanceParts = stadium->StadiumBackArea->FootDistanceParts;
  for (size_t i = 0; i < FootDistanceParts.size(); ++i) {
    pl::Transform* slot = FootDistanceParts[i].get();
    if (!slot) continue;
    // The number follows the slot's index, so an unset handle leaves a gap instead of shifting the
    // rest: with slot 1 unset, the markers read 10, 30, 40.
    const int v = 10 * static_cast<int>(i + 1);
    pl::GameObject& marker =
        engine().instantiate(FootCalculatorTemplate->gameObject(), pl::Vec3(0), pl::kIdentity);
    marker.transform().setParent(slot, true);  // slots are empty: the marker is the first child
    // Local values are relative to the slot, so they are zeroed after parenting.
    marker.transform().setLocalPosition(pl::Vec3(0));
    marker.transform().setLocalEulerAngles(pl::Vec3(0));
    slot->gameObject().setName(std::to_string(v));
    FootCalculator* fc = marker.getComponent<FootCalculator>();
    fc->index = static_cast<int>(i);
    fc->number = static_cast<float>(v);
  }
}

}  // namespace passline
