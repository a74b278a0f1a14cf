#pragma once
// The animation state machines of the characters, as an editor's controller assets would hold
// them: the parameters "Phase", "Idle", "Strafe" and "Base", the states and their clips, and the
// clip events at the moments the game listens for (the kick, the shot camera, the tackle, the
// return to idle). One asset per kind of character, shared by every character of that kind.
#include <memory>

namespace pl {
class AnimatorAsset;
class GameObject;
}  // namespace pl

namespace passline {
class AIController;
class AnimatorController;
class PlayerController;
}  // namespace passline

namespace passline::content {

// Gives a character's body (the object with its animator) its state machine, the animation
// control and the relay of its clip events, owned by the team player or the opponent.
AnimatorController& addAnimationControl(pl::GameObject& body, std::shared_ptr<const pl::AnimatorAsset> asset,
                                        PlayerController* player, AIController* opponent);

std::shared_ptr<const pl::AnimatorAsset> teamPlayerAnimator();
std::shared_ptr<const pl::AnimatorAsset> guardAnimator();
std::shared_ptr<const pl::AnimatorAsset> runningOpponentAnimator();
std::shared_ptr<const pl::AnimatorAsset> goalKeeperAnimator();

// Where in its clip a kick meets the ball, for tests and tools that play a pass by hand.
inline constexpr float kPassKickSeconds = 0.3f;
inline constexpr float kPenaltyKickSeconds = 0.45f;

}  // namespace passline::content
