#pragma once
// Poses characters built from primitives after the clip their animator plays.
//
// A character is the object holding a pl::Animator and everything below it. Mesh renderers
// below it whose `part` names a body part are turned about their joint; every other renderer
// follows the body. The parts and their joints (points of the renderer's local bounds):
//   "body" / "torso"        bottom (the hips)      "head"                  bottom (the neck)
//   "leftArm" / "rightArm"  top (the shoulder)     "leftLeg" / "rightLeg"  top (the hip)
// A turned part carries its children with it (a boot under a leg).
//
// The pose comes from the clip's kind, else its name, else the state's name (case does not
// matter): idle, run, kick (also shoot, pass), dive (also save), fall (also tackle, trip),
// head shake, celebrate (also cheer, win, jump) and catch (also receive). A name holding
// "left" mirrors the pose (a dive to the left, a left-footed kick); unknown names stand idle.
// The character's own frame: x right, y up, z forward (where it faces).
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/bounds.h"

namespace pl {

class Animator;
class MeshRenderer;
class Transform;

enum class PoseKind { Idle, Run, Kick, Dive, Fall, HeadShake, Celebrate, Catch };
enum class BodyPart { None, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

struct Pose {
  PoseKind kind = PoseKind::Idle;
  float t = 0;            // the clip's normalized time in [0, 1]
  bool mirrored = false;  // left and right swapped
};

PoseKind poseKindOf(std::string_view clipName);
BodyPart bodyPartOf(std::string_view part);
Pose poseOf(const Animator& animator);

// The whole body's motion about the character's origin (its feet), in its own frame, for a
// character `height` units tall in that frame.
Mat4 bodyMotion(const Pose& pose, float height);
// A part's turn about its joint, in the character's frame.
Quat partTurn(const Pose& pose, BodyPart part);

// World matrices for the mesh renderers of posed characters, refreshed once per frame.
class CharacterPoser {
 public:
  CharacterPoser() { characters_.reserve(64); }

  // Finds the characters of this frame among the renderers to draw.
  void begin(const std::vector<MeshRenderer*>& renderers);
  // The matrix to draw a renderer with: its transform's, or its posed one inside a character
  // (then `posed` is set).
  Mat4 worldMatrix(const MeshRenderer& renderer, bool* posed = nullptr) const;
  // Characters of this frame, for the shadows under them.
  size_t characterCount() const { return characters_.size(); }
  const Transform& characterRoot(size_t i) const { return *characters_[i].root; }
  // The box around a character's shadow-casting renderers, unposed; empty extents if none cast.
  const Bounds& characterBounds(size_t i) const { return characters_[i].bounds; }
  bool characterCastsShadow(size_t i) const { return characters_[i].castsShadow; }

 private:
  struct Character {
    const Animator* animator;
    const Transform* root;
    Pose pose;
    float height;    // tallest point above the root, in the root's units
    Mat4 rootWorld;  // the root's world matrix with the body motion applied
    Bounds bounds;
    bool castsShadow;
  };
  const Character* characterOf(const Transform& t) const;
  Mat4 localMatrix(const Transform& t, const Pose* pose) const;
  std::vector<Character> characters_;
};

}  // namespace pl
