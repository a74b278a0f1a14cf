#include "shot/parabola_kick.h"

#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace passline {

void ParabolaKick::StopLaunch() {
  stopSequence(LaunchCor);
  LaunchCor = {};
  if (rb) {
    rb->setUseGravity(false);
    rb->setKinematic(true);
  }
}

void ParabolaKick::BallLittlePush() {
  if (!rb) return;
  rb->setKinematic(false);
  rb->setUseGravity(true);
  PlayerManager* pm = PlayerManager::instance;
  if (pm && pm->CurrentPlayer && pm->CurrentPlayer->FootBallPosition)
    rb->addForce(pm->CurrentPlayer->FootBallPosition->forward() * engine().random().range(0.5f, 1.0f),
                 pl::ForceMode::VelocityChange);
  pl::Transform& t = rb->transform();
  if (t.childCount() > 0) t.child(0)->gameObject().setActive(false);
}

}  // namespace passline
