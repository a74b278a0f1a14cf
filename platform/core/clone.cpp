// Cloning a template: the whole hierarchy is copied with the current field values and
// active flags of every component. Every handle inside the copy that pointed into the
// template's hierarchy is re-pointed at the matching clone; handles to anything outside stay.
//
// How: first a slot is reserved for every object and component of the copy, so the map from
// template to clone is complete before any component is copied; then each component is
// copy-constructed while the map is installed, and Handle's copy constructor consults it.
#include <algorithm>

#include "platform/core/engine.h"

namespace pl {

namespace {

void collect(const GameObject& go, std::vector<const GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform().children()) collect(c->gameObject(), out);
}

}  // namespace

GameObject& Engine::clone(const GameObject& templ, Transform* parent) { return cloneTree(templ, parent, nullptr); }

GameObject& Engine::instantiate(const GameObject& templ, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  const WorldPose pose{position, rotation};
  return cloneTree(templ, parent, &pose);
}

GameObject& Engine::cloneTree(const GameObject& templ, Transform* parent, const WorldPose* pose) {
  std::vector<const GameObject*> sources;
  collect(templ, sources);

  CloneContext ctx;
  Registry& reg = Registry::get();
  auto reserve = [&](const Object& from) {
    uint32_t to = reg.reserve();
    ctx.map.push_back({from.slotIndex(), from.slotGeneration(), to, reg.generation(to)});
    return to;
  };
  std::vector<uint32_t> objectSlots;
  std::vector<std::vector<uint32_t>> componentSlots(sources.size());
  objectSlots.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    objectSlots.push_back(reserve(*sources[i]));
    for (auto& c : sources[i]->components()) componentSlots[i].push_back(reserve(*c));
  }
  std::sort(ctx.map.begin(), ctx.map.end(),
            [](const CloneContext::Pair& a, const CloneContext::Pair& b) { return a.fromIndex < b.fromIndex; });

  // Build the copies without hooks; they run below, once the hierarchy is whole.
  BuildScope scope(*this);
  CloneContext* outer = CloneContext::active;
  CloneContext::active = &ctx;
  std::vector<GameObject*> made;
  made.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const GameObject& src = *sources[i];
    ctx.takeSlot = objectSlots[i];
    auto owned = std::make_unique<GameObject>(*this, src.name());
    GameObject& go = *owned;
    go.tag_ = src.tag_;
    go.layer_ = src.layer_;
    go.activeSelf_ = src.activeSelf_;
    go.activeInHierarchy_ = false;  // settled once parented
    go.scene_ = activeScene_;
    objects_.push_back(std::move(owned));
    for (size_t k = 0; k < src.components().size(); ++k) {
      const Component& sc = *src.components()[k];
      ctx.takeSlot = componentSlots[i][k];
      std::unique_ptr<Component> copy(sc.cloner_(sc));
      copy->owner_ = &go;
      copy->cloner_ = sc.cloner_;
      copy->destroyed_ = sc.destroyed_;
      Component& ref = *copy;
      go.components_.push_back(std::move(copy));
      if (!go.transform_) go.transform_ = dynamic_cast<Transform*>(&ref);
      if (ref.isBehaviour()) joining_.push_back(static_cast<Behaviour*>(&ref));
    }
    made.push_back(&go);
  }
  CloneContext::active = outer;

  // Rebuild the hierarchy: the source at index i has its parent at an earlier index.
  for (size_t i = 1; i < sources.size(); ++i) {
    Transform* srcParent = sources[i]->transform().parent();
    size_t pi = std::find(sources.begin(), sources.end(), &srcParent->gameObject()) - sources.begin();
    made[i]->transform_->parent_ = made[pi]->transform_;
    made[pi]->transform_->children_.push_back(made[i]->transform_);
  }
  GameObject& root = *made[0];
  root.activeInHierarchy_ = false;
  if (parent) {
    root.transform_->parent_ = parent;
    parent->children_.push_back(root.transform_);
  } else if (templ.transform().parent()) {
    root.transform_->setPosition(templ.transform().position());
    root.transform_->setRotation(templ.transform().rotation());
    root.transform_->setLocalScale(templ.transform().lossyScale());
  }
  if (pose) {
    // Before any hook runs: create and enable hooks see the pose asked for.
    root.transform_->setPosition(pose->position);
    root.transform_->setRotation(pose->rotation);
  }
  // activeInHierarchy starts false everywhere; refreshing queues the live ones in order.
  root.refreshActiveInHierarchy();
  return root;
}

}  // namespace pl
