/*
 * Stores each pose relative to the parent and derives the world pose from it on demand. A setter
 * changes local values, first converting a world-space input through the parent, and then calls
 * moved(), which tells the engine and marks cached world values stale. Getters that find stale
 * values rebuild them through refreshWorld().
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pl {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}  // the clone code counts the copies' poses as changed

void Transform::moved() {
  gameObject().engine().posesChanged();
  markWorldStale();
}

void Transform::refreshWorld() const {
  const Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    // The parent's cached fields are read directly below, so they must be current first; the
    // recursion climbs until it meets a fresh ancestor.
    parent_->refreshIfStale();
    world_ = parent_->world_ * m;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Multiplied per axis, so skew from a rotated child under an unevenly scaled parent shows in
    // the matrix but not here.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = m;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

const Mat4& Transform::localToWorld() const {
  refreshIfStale();
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
  return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::rotation() const {
  refreshIfStale();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  refreshIfStale();
  return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
  moved();
}

void Transform::setRotation(const Quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  moved();
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

void Transform::rotate(const Vec3& eulerDeg) {
  localRotation_ = glm::normalize(localRotation_ * eulerToQuat(eulerDeg));
  moved();
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // A target closer than this gives no usable direction, so the rotation stays as it was.
  if (glm::length(d) < 1e-6f) return;
  setRotation(lookRotation(d, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Walks up from the new parent; where asserts are compiled out, a cycle leaves the hierarchy
  // unchanged.
  for (Transform* p = parent; p; p = p->parent_) {
    assert(p != this && "setParent would make a transform its own ancestor");
    if (p == this) return;
  }
  // Read before the links change, because these values depend on the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(wp);
    setRotation(wr);
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis takes the world
    // value undivided.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Covers the direct scale write above, and the new parent's effect when the local pose is kept.
  moved();
  gameObject().refreshActiveInHierarchy();
  gameObject().engine().parentChanged(*this);
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace pl
