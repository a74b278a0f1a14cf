#pragma once
// The animated body that team players and opponents share: legs, body, arms and a head built
// from primitives, posed by the front end after the clip its state machine plays.
#include <memory>

#include "content/shapes.h"

namespace pl {
class AnimatorAsset;
class SphereCollider;
}  // namespace pl

namespace passline::content {

struct Kit {
  MaterialPtr shirt, shorts, skin, hair, eyes, boots, socks;
};

Kit teamKit();
// The other side's shirt and socks; its away kit, worn when the team's shirt is like it, is white.
inline constexpr pl::Color kOpponentRed = pl::rgba255(220, 40, 45);
inline constexpr pl::Color kOpponentAway = pl::rgba255(242, 242, 242);
Kit opponentKit();

// Where the ball sits at the right foot of a body standing at the origin: the foot point's
// height puts a ball held 0.029 below it on the grass.
inline constexpr float kFootHeight = 0.0555f;
inline constexpr float kCharacterHeight = 0.42f;
// A team player keeps the ball in front of his right foot, where the camera behind him sees it.
inline constexpr pl::Vec3 kTeamBallSpot{0.07f, 0.0265f, 0.1f};
// The penalty-kick player stands to the left behind the ball, so that the low camera behind the
// ball sees the goal past him.
inline constexpr pl::Vec3 kPenaltyBallSpot{0.2f, 0.0265f, 0.1f};
// An opponent who takes the ball pulls it to this point in front of him.
inline constexpr pl::Vec3 kOpponentBallSpot{0, 0.0265f, 0.1f};

// A state machine that only stands idle, until the animation control swaps its own in.
std::shared_ptr<const pl::AnimatorAsset> standingAsset();

// The body under `root`, named `name`, with its animator; the visible parts hang below a
// child named "Mesh" (the object that is hidden while the character is off screen).
pl::GameObject& buildCharacterBody(pl::Engine& e, pl::Transform& root, const char* name, const Kit& kit);

// The shirt: body and arms, `grow` times the body's own size (a kit worn over another).
void buildShirt(pl::Engine& e, pl::Transform& parent, const MaterialPtr& shirt, float grow);

// A renderer that draws nothing on a character's root: it tells the root's behaviours when
// the character comes into or leaves the camera's view.
void addViewVolume(pl::GameObject& root);

// A trigger sphere on a tagged child of a character's root.
pl::SphereCollider& addTaggedVolume(pl::Engine& e, pl::Transform& root, const char* name, const char* tag,
                                    float radius);

// The points in front of a character where the ball is held: "FootBallPositionPass" (at
// `pass`) and "FootBallPositionKick" (at `kick`, where a penalty is taken).
struct BallSpots {
  pl::Transform* pass;
  pl::Transform* kick;
};
BallSpots addBallSpots(pl::Engine& e, pl::Transform& root, pl::Vec3 pass = kOpponentBallSpot,
                       pl::Vec3 kick = pl::Vec3(0, 0.0265f, 0.12f));

}  // namespace passline::content
