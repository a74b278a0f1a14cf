/*
 * Swaps the intact goal for the broken one after a delay and pushes its pieces apart.
 */
#include "shot/goal_info.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace passline {

void GoalInfo::BreakGoal(float time) {
  // A call during the wait drops the earlier one, so only the newest delay counts.
  stopSequence(BreakGoalCor);
  BreakGoalCor = startSequence(DelayBreakable(time));
}

pl::Sequence GoalInfo::DelayBreakable(float time) {
  co_await pl::wait(time);
  // Comes before the throw, so pieces under this model are active when pushed.
  if (BreakedGoal) BreakedGoal->gameObject().setActive(true);
  ThrowBreakableParts();
  if (NormalGoal) NormalGoal->gameObject().setActive(false);
}

void GoalInfo::ThrowBreakableParts() {
  pl::Random& random = engine().random();
  for (auto& part : breakableParts) {
    if (!part) continue;
    pl::Transform& t = part->transform();
    part->addForce(-t.forward() * random.range(50.0f, 200.0f), pl::ForceMode::Force);
    part->addForce(t.up() * random.range(50.0f, 200.0f), pl::ForceMode::Force);
  }
}

}  // namespace passline
