/*
 * Derives a pose from the clip an animator plays and turns it into world matrices. The pose tables
 * describe each part's turn and the whole body's motion unmirrored, and mirroring is applied to
 * their results. begin() gathers the frame's characters and stores their root matrices;
 * worldMatrix() then walks from a renderer up to its root and multiplies the links back down.
 * begin() has to come first in each frame, since worldMatrix() reads the poses it stored.
 */
#include "frontend/character_poser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace pl {

namespace {

// Case is ignored in the text alone, so the word must be passed in lower case: "Dive" as the word
// would not even match itself.
bool holds(std::string_view text, std::string_view word) {
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it != text.end();
}

bool same(std::string_view a, std::string_view lowerB) {
  return a.size() == lowerB.size() && holds(a, lowerB);
}

struct Key {
  float t, v;
};

// Eased interpolation through keys sorted by time; held flat before the first and after the last.
float keyed(float t, std::initializer_list<Key> keys) {
  const Key* prev = keys.begin();
  if (t <= prev->t) return prev->v;
  for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
    if (t <= k->t) {
      float u = (t - prev->t) / std::max(k->t - prev->t, 1e-6f);
      // Smoothstep has zero slope at both ends, so a limb slows into each key instead of changing
      // speed abruptly. In the kick's leg keys, t = 0.45 lies half way from -45 to 85: u = 0.5
      // stays 0.5 and gives 20 degrees.
      u = u * u * (3 - 2 * u);
      return prev->v + (k->v - prev->v) * u;
    }
    prev = k;
  }
  return prev->v;
}

Quat turn(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, axis); }
// A hanging limb swung forward (towards +z) by a positive angle.
Quat swing(float degrees) { return turn(-degrees, vec3::right); }
// A hanging limb lifted out to the right by a positive angle.
Quat raiseRight(float degrees) { return turn(degrees, Vec3(0, 0, 1)); }

Quat basePartTurn(const Pose& p, BodyPart part) {
  const float phase = 2.0f * kPi * p.t;
  // The sine is zero at t = 0 and t = 1, so the poses built on it join without a jump when the
  // clip starts over.
  const float s = std::sin(phase);
  switch (p.kind) {
    case PoseKind::Idle:
      switch (part) {
        case BodyPart::LeftArm: return raiseRight(-5 - 2 * s);
        case BodyPart::RightArm: return raiseRight(5 + 2 * s);
        case BodyPart::Head: return turn(4 * s, vec3::up);
        default: return kIdentity;
      }
    case PoseKind::Run:
      switch (part) {
        case BodyPart::LeftLeg: return swing(38 * s);
        case BodyPart::RightLeg: return swing(-38 * s);
        // An arm swings against the leg of its own side: at t = 0.25 the left leg is 38 degrees
        // forward and the left arm 32 back. The right-hand factor acts first, so the arm is spread
        // and then swung.
        case BodyPart::LeftArm: return swing(-32 * s) * raiseRight(-8);
        case BodyPart::RightArm: return swing(32 * s) * raiseRight(8);
        default: return kIdentity;
      }
    case PoseKind::Kick: {
      // Wind up, strike through the ball at about half way, follow through, recover.
      float leg = keyed(p.t, {{0, 0}, {0.35f, -45}, {0.55f, 85}, {0.75f, 60}, {1, 0}});
      switch (part) {
        case BodyPart::RightLeg: return swing(leg);
        case BodyPart::LeftLeg: return swing(-0.15f * leg);
        case BodyPart::LeftArm: return raiseRight(-keyed(p.t, {{0, 10}, {0.5f, 55}, {1, 10}}));
        case BodyPart::RightArm: return raiseRight(keyed(p.t, {{0, 10}, {0.5f, 30}, {1, 10}})) * swing(-0.3f * leg);
        case BodyPart::Body: return turn(-0.1f * leg, vec3::right);
        default: return kIdentity;
      }
    }
    case PoseKind::Dive: {
      // Arms stretch above the head as the body tips over towards the right.
      float reach = keyed(p.t, {{0, 20}, {0.3f, 165}, {1, 165}});
      switch (part) {
        case BodyPart::LeftArm: return raiseRight(-reach);
        case BodyPart::RightArm: return raiseRight(reach);
        case BodyPart::LeftLeg: return raiseRight(-keyed(p.t, {{0, 0}, {0.3f, 15}, {1, 10}}));
        case BodyPart::RightLeg: return raiseRight(keyed(p.t, {{0, 0}, {0.3f, 25}, {1, 10}}));
        default: return kIdentity;
      }
    }
    case PoseKind::Fall: {
      float flail = keyed(p.t, {{0, 0}, {0.3f, 70}, {1, 55}});
      switch (part) {
        case BodyPart::LeftArm: return raiseRight(-flail);
        case BodyPart::RightArm: return raiseRight(flail);
        case BodyPart::LeftLeg: return swing(0.3f * flail);
        case BodyPart::RightLeg: return swing(0.15f * flail);
        default: return kIdentity;
      }
    }
    case PoseKind::HeadShake:
      switch (part) {
        case BodyPart::Head: return turn(35 * std::sin(3 * phase) * (1 - 0.4f * p.t), vec3::up);
        case BodyPart::LeftArm: return raiseRight(-15);
        case BodyPart::RightArm: return raiseRight(15);
        default: return kIdentity;
      }
    case PoseKind::Celebrate: {
      float wave = 15 * std::sin(2 * phase);
      switch (part) {
        case BodyPart::LeftArm: return raiseRight(-150 - wave);
        case BodyPart::RightArm: return raiseRight(150 + wave);
        default: return kIdentity;
      }
    }
    case PoseKind::Catch:
      switch (part) {
        case BodyPart::LeftArm:
        case BodyPart::RightArm: return swing(keyed(p.t, {{0, 20}, {0.4f, 75}, {1, 75}}));
        default: return kIdentity;
      }
  }
  return kIdentity;
}

// Offsets are fractions of the height h, so small and tall characters move alike. Where a pose has
// both, the turn about the feet acts first and the shift after it, along the character's upright
// axes.
Mat4 baseBodyMotion(const Pose& p, float h) {
  const float phase = 2.0f * kPi * p.t;
  Mat4 m(1.0f);
  switch (p.kind) {
    case PoseKind::Idle:
      return glm::translate(m, Vec3(0, 0.006f * h * (1 + std::sin(phase)), 0));
    case PoseKind::Run:
      // Two steps per cycle: the body rises at each push-off and leans into the run.
      m = glm::translate(m, Vec3(0, 0.05f * h * std::abs(std::sin(phase)), 0));
      return m * glm::mat4_cast(turn(10, vec3::right));
    case PoseKind::Kick:
      return m * glm::mat4_cast(turn(keyed(p.t, {{0, 0}, {0.35f, 6}, {0.55f, -8}, {1, 0}}), vec3::right));
    case PoseKind::Dive: {
      float tip = keyed(p.t, {{0, 0}, {0.4f, 80}, {1, 85}});
      float lift = keyed(p.t, {{0, 0}, {0.35f, 0.3f}, {0.7f, 0.15f}, {1, 0.12f}});
      m = glm::translate(m, Vec3(0.25f * h * tip / 85.0f, lift * h, 0));
      return m * glm::mat4_cast(turn(-tip, Vec3(0, 0, 1)));  // the head goes to +x
    }
    case PoseKind::Fall: {
      // Onto the back: the top tips to -z; raised a little so the body rests on the pitch.
      float tip = keyed(p.t, {{0, 0}, {0.35f, 85}, {1, 88}});
      m = glm::translate(m, Vec3(0, 0.12f * h * tip / 88.0f, 0));
      return m * glm::mat4_cast(turn(-tip, vec3::right));
    }
    case PoseKind::HeadShake:
      return m;
    case PoseKind::Celebrate:
      return glm::translate(m, Vec3(0, 0.15f * h * std::abs(std::sin(phase)), 0));
    case PoseKind::Catch:
      return m * glm::mat4_cast(turn(keyed(p.t, {{0, 0}, {0.4f, 8}, {1, 8}}), vec3::right));
  }
  return m;
}

BodyPart mirror(BodyPart b) {
  switch (b) {
    case BodyPart::LeftArm: return BodyPart::RightArm;
    case BodyPart::RightArm: return BodyPart::LeftArm;
    case BodyPart::LeftLeg: return BodyPart::RightLeg;
    case BodyPart::RightLeg: return BodyPart::LeftLeg;
    default: return b;
  }
}

// Its own inverse: on both sides of a matrix it mirrors the motion, and the two flips cancel, so
// triangles keep their winding.
const Mat4 kFlipX = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));

}  // namespace

// The first match wins, so the order decides names with several words: "PassReceive" is a Catch
// since "receiv" is tested before "pass", and "RunKick" is a Kick. Words also match inside longer
// ones, so check a new word against the names tested after it.
PoseKind poseKindOf(std::string_view n) {
  if (holds(n, "shake")) return PoseKind::HeadShake;
  if (holds(n, "dive") || holds(n, "save")) return PoseKind::Dive;
  if (holds(n, "fall") || holds(n, "tackle") || holds(n, "trip") || holds(n, "knock")) return PoseKind::Fall;
  if (holds(n, "catch") || holds(n, "receiv")) return PoseKind::Catch;
  if (holds(n, "kick") || holds(n, "shoot") || holds(n, "shot") || holds(n, "pass")) return PoseKind::Kick;
  if (holds(n, "celebrat") || holds(n, "cheer") || holds(n, "win") || holds(n, "victory") || holds(n, "jump"))
    return PoseKind::Celebrate;
  if (holds(n, "run") || holds(n, "sprint") || holds(n, "jog") || holds(n, "walk")) return PoseKind::Run;
  return PoseKind::Idle;
}

BodyPart bodyPartOf(std::string_view p) {
  if (same(p, "body") || same(p, "torso")) return BodyPart::Body;
  if (same(p, "head")) return BodyPart::Head;
  if (same(p, "leftarm")) return BodyPart::LeftArm;
  if (same(p, "rightarm")) return BodyPart::RightArm;
  if (same(p, "leftleg")) return BodyPart::LeftLeg;
  if (same(p, "rightleg")) return BodyPart::RightLeg;
  return BodyPart::None;
}

Pose poseOf(const Animator& a) {
  std::string_view name;
  // The clip's kind takes precedence over its name, and the state's name serves when both are
  // empty or there is no clip. The chosen word sets the side as well, so a clip with a kind needs
  // "left" in that kind to be mirrored.
  if (const AnimClip* c = a.currentClip()) name = c->kind().empty() ? std::string_view(c->name()) : c->kind();
  if (name.empty()) name = a.currentState();
  Pose p;
  p.kind = poseKindOf(name);
  p.mirrored = holds(name, "left");
  float t = a.normalizedTime();
  // clamp() would let NaN through, since comparisons with it fail, so a time that is not finite
  // becomes 0 before it can spoil the matrices.
  p.t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  return p;
}

Mat4 bodyMotion(const Pose& pose, float height) {
  Mat4 m = baseBodyMotion(pose, std::max(height, 0.0f));
  return pose.mirrored ? kFlipX * m * kFlipX : m;
}

Quat partTurn(const Pose& pose, BodyPart part) {
  if (part == BodyPart::None) return kIdentity;
  if (!pose.mirrored) return basePartTurn(pose, part);
  // The mirror image of a turn across the x = 0 plane.
  Quat q = basePartTurn(pose, mirror(part));
  // Mirroring across x = 0 keeps the x part of a turn and reverses y and z. A left-footed kick
  // thus swings the left leg forward by the right leg's 85 degrees, while an arm raised to the
  // right becomes one raised to the left.
  return Quat(q.w, q.x, -q.y, -q.z);
}

// --- CharacterPoser -----------------------------------------------------------------------

void CharacterPoser::begin(const std::vector<MeshRenderer*>& renderers) {
  characters_.clear();
  // Heights first: each character's tallest point above its origin, in its own units.
  for (const MeshRenderer* r : renderers) {
    if (!r) continue;
    const Animator* a = r->gameObject().getComponentInParent<Animator>();
    if (!a || !a->isActiveAndEnabled()) continue;
    const Transform& root = a->transform();
    auto it = std::find_if(characters_.begin(), characters_.end(),
                           [&](const Character& c) { return c.root == &root; });
    if (it == characters_.end()) {
      // The pose is sampled once, at the character's first renderer, so all its parts share one
      // moment. push_back may move the storage, hence the fresh iterator after it.
      characters_.push_back(Character{a, &root, poseOf(*a), 0.0f, Mat4(1.0f), Bounds{}, false});
      it = characters_.end() - 1;
    }
    const Bounds wb = r->worldBounds();
    // Dividing by the root's scale gives the height in its own units: a top 0.84 above a root
    // scaled by 2 counts as 0.42. The absolute value copes with a flipped root, and the floor
    // prevents a division by zero.
    float scaleY = std::max(std::abs(root.lossyScale().y), 1e-6f);
    it->height = std::max(it->height, (wb.max().y - root.position().y) / scaleY);
    if (r->castShadow) {
      if (!it->castsShadow) {
        it->bounds = wb;
      } else {
        Vec3 lo = glm::min(it->bounds.min(), wb.min()), hi = glm::max(it->bounds.max(), wb.max());
        it->bounds = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
      }
      it->castsShadow = true;
    }
  }
  // Done after the loop because the body motion needs the tallest point of all the renderers. It
  // stands on the right, so it acts in the root's own frame.
  for (Character& c : characters_) c.rootWorld = c.root->localToWorld() * bodyMotion(c.pose, c.height);
}

const CharacterPoser::Character* CharacterPoser::characterOf(const Transform& t) const {
  for (const Transform* x = &t; x; x = x->parent())
    for (const Character& c : characters_)
      if (c.root == x) return &c;
  return nullptr;
}

// The order is translation, rotation, joint turn, scale. With the scale innermost, a limb
// stretched along y is turned as a finished shape, and the turn does not shear it.
Mat4 CharacterPoser::localMatrix(const Transform& t, const Pose* pose) const {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation());
  const Vec3 scale = t.localScale();
  if (pose)
    if (const MeshRenderer* r = t.gameObject().getComponent<MeshRenderer>()) {
      BodyPart part = bodyPartOf(r->part);
      if (part != BodyPart::None) {
        const Bounds b = r->localBounds();
        bool hangs = part != BodyPart::Head && part != BodyPart::Body;
        // The turn acts on scaled points, so the joint is scaled too: a top at y = 1 under a scale
        // of 0.085 puts the hip at 0.085.
        Vec3 joint = Vec3(b.center.x, hangs ? b.max().y : b.min().y, b.center.z) * scale;
        m = glm::translate(m, joint) * glm::mat4_cast(partTurn(*pose, part));
        m = glm::translate(m, -joint);
      }
    }
  return glm::scale(m, scale);
}

Mat4 CharacterPoser::worldMatrix(const MeshRenderer& r, bool* posed) const {
  const Transform& t = r.transform();
  const Character* c = characters_.empty() ? nullptr : characterOf(t);
  if (posed) *posed = c != nullptr;
  if (!c) return t.localToWorld();
  if (&t == c->root) return c->rootWorld;
  // The chain from just below the root down to the renderer, each link posed.
  const Transform* chain[32];
  int n = 0;
  // Collects the links leaf first, up to 32 of them, so a renderer must not sit deeper than that
  // below its root. They are read back from the end, because the matrices multiply from the root
  // down.
  for (const Transform* x = &t; x && x != c->root && n < 32; x = x->parent()) chain[n++] = x;
  Mat4 m = c->rootWorld;
  while (n > 0) m = m * localMatrix(*chain[--n], &c->pose);
  return m;
}

}  // namespace pl
