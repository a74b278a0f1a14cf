/*
 * Handles the parts of a scene object that involve its engine or its neighbours in the hierarchy.
 * The first Transform attached becomes the link that activation, parent and path lookups follow,
 * so it must be there before they run. A change of the active flag flows down the tree, and the
 * engine hears of each object whose live state flips.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"

namespace pl {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  layer_ = layer;
  engine_->posesChanged();
}

void GameObject::attach(std::unique_ptr<Component> c, const Component::Copier* copier) {
  Component& ref = *c;
  // Owner and copier are set before registration, since hooks may run inside it.
  ref.owner_ = this;
  ref.copier_ = copier;
  components_.push_back(std::move(c));
  if (!transform_) transform_ = dynamic_cast<Transform*>(&ref);
  engine_->registerComponent(*this, ref);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_->parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_->objectLiveChanged(*this);
  }
  // Index loop: hooks may add children.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject().refreshActiveInHierarchy();
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    Transform* next = at->transform().find(part);
    if (!next) return nullptr;
    at = &next->gameObject();
    // After the last name the path becomes empty and ends the loop; an empty path yields this
    // object.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

}  // namespace pl
