#pragma once
// Sits on a character's animated body: hears the events its clips raise and hands them to the
// character that owns the body, and keeps the body on the ground every frame.
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class AnimatorController;
class AIController;
class TeamPlayer;

class AnimatorEventHandler : public pl::Behaviour {
 public:
  pl::Handle<AnimatorController> AC;
  pl::Handle<pl::Transform> MySelf;
  bool AI = false;  // the owner is an opponent
  pl::Handle<passline::AIController> AIController;
  pl::Handle<TeamPlayer> PC;
  void visitHandles(pl::HandleVisitor& v) override { v(AC, MySelf, AIController, PC); }
  pl::Vec3 v{0, 0, 0};

  void update() override;
  bool onAnimationEvent(std::string_view name) override;

  void ResetAtPosition();
  void PlayAnimationEvent();
  void PlayerShootCameraAnimation();
  void PlayNormalAnimation();

 private:
  bool forwardToOpponent(std::string_view name);
};

// Names of the events the clips raise.
namespace anim_events {
inline constexpr std::string_view StopBallthroughTackle = "StopBallthroughTackle";
inline constexpr std::string_view BallinTackle1AnimationStandingPosition = "BallinTackle1AnimationStandingPosition";
inline constexpr std::string_view PlayAnimationEvent = "PlayAnimationEvent";
inline constexpr std::string_view ResetAtPosition = "ResetAtPosition";
inline constexpr std::string_view PlayerShootCameraAnimation = "PlayerShootCameraAnimation";
inline constexpr std::string_view PlayNormalAnimation = "PlayNormalAnimation";
}  // namespace anim_events

}  // namespace passline
