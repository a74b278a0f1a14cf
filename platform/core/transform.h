#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pl {

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // pose only; the hierarchy is rebuilt by the cloner

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
  }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(eulerToQuat(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& deg) { setRotation(eulerToQuat(deg)); }

  Vec3 forward() const { return rotation() * vec3::forward; }
  Vec3 right() const { return rotation() * vec3::right; }
  Vec3 up() const { return rotation() * vec3::up; }

  const Mat4& localToWorld() const;  // kept until this transform or an ancestor moves
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void translate(const Vec3& delta) { setPosition(position() + delta); }
  void rotate(const Vec3& eulerDeg);  // about the local axes, like a local turn
  void lookAt(const Vec3& target, const Vec3& worldUp = vec3::up);  // +z towards target

  Transform* parent() const { return parent_; }
  // Re-parents; by default the world pose is kept.
  void setParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return children_[i]; }
  Transform* find(std::string_view name) const;  // a direct child by name
  // Room for `extra` more children than it has now, made when a level is built so that a
  // later re-parenting in play (a ball to a foot, a coin to a counter) does not allocate.
  void reserveChildren(size_t extra) { children_.reserve(children_.size() + extra); }
  int siblingIndex() const;

 private:
  friend class Engine;
  // Marks the world matrices stale and counts a pose change in the engine's pose version
  // (Engine::poseVersion), which the physics world compares before it refreshes shapes.
  void moved();
  // The world pose is read far more often than poses change (visibility, colliders, the
  // UI), so it is kept, and a move marks it stale here and in every descendant. A stale
  // transform's descendants are all stale too, which lets the marking stop there.
  void markWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* c : children_) c->markWorldStale();
  }
  // The world matrix, rotation and scale, made together from the parent's (the rotation and
  // scale as products of the local ones down the chain, not taken apart from the matrix).
  void refreshWorld() const;
  void refreshIfStale() const {
    if (worldStale_) refreshWorld();
  }
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool worldStale_ = true;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace pl
