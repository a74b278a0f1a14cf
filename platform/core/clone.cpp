// Cloning a template: the whole hierarchy is copied with the current field values and
// active flags of every component. Every handle inside the copy that pointed into the
// template's hierarchy is re-pointed at the matching clone; handles to anything outside stay.
//
// How: first a slot is reserved for every object and component of the copy, so the map from
// template to clone is complete before anything is copied; then each component is copied
// plainly (its handles still name the template) and given its reserved slot; last, every
// copy lists its handles (Component::visitHandles) and those that name an object of the
// template are re-pointed through the map. A copy that still holds a template id where the
// template's component holds it kept a handle out of that list: it is reported, naming the
// component's type.
#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pl {

namespace {

void collect(const GameObject& go, std::vector<const GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform().children()) collect(c->gameObject(), out);
}

// Template object → its copy, by the template's slot.
struct SlotPair {
  uint32_t fromIndex, fromGeneration, toIndex, toGeneration;
};

const SlotPair* findPair(const std::vector<SlotPair>& map, uint32_t index, uint32_t generation) {
  auto it = std::lower_bound(map.begin(), map.end(), index,
                             [](const SlotPair& p, uint32_t i) { return p.fromIndex < i; });
  return it != map.end() && it->fromIndex == index && it->fromGeneration == generation ? &*it : nullptr;
}

class Repointer final : public HandleVisitor {
 public:
  explicit Repointer(const std::vector<SlotPair>& map) : map_(map) {}

 private:
  void visit(uint32_t& index, uint32_t& generation) override {
    if (const SlotPair* p = findPair(map_, index, generation)) {
      index = p->toIndex;
      generation = p->toGeneration;
    }
  }
  const std::vector<SlotPair>& map_;
};

static_assert(sizeof(Handle<Object>) == 2 * sizeof(uint32_t), "a handle is its index, then its generation");

// Whether a copy kept a handle to its template that its visitHandles left out. Such a handle
// was copied as it stood, so it is the same in the copy and in the template's component: a
// template object's id at the same place in both. A listed handle no longer matches (it now
// names a copy); padding rarely does, as a copy constructor may fill it with leftovers while
// the template's stays as made (zeroed, see GameObject::makeZeroed); and plain numbers are
// not taken for an id, as generations look random (see slot_pool.cpp). Only the component's
// own bytes are read, not what its containers hold.
bool keptTemplateHandle(const Component& copy, const Component& source, std::size_t size,
                        const std::vector<SlotPair>& map) {
  const auto* mine = static_cast<const unsigned char*>(dynamic_cast<const void*>(&copy));
  const auto* theirs = static_cast<const unsigned char*>(dynamic_cast<const void*>(&source));
  const uint32_t lowest = map.front().fromIndex, highest = map.back().fromIndex;
  constexpr std::size_t kStep = alignof(Handle<Object>);
  for (std::size_t at = 0; at + sizeof(Handle<Object>) <= size; at += kStep) {
    uint32_t id[2];
    std::memcpy(id, mine + at, sizeof id);
    // Most words (floats, addresses) fall outside the template's slots: no search for them.
    if (id[0] < lowest || id[0] > highest || std::memcmp(mine + at, theirs + at, sizeof id) != 0) continue;
    if (findPair(map, id[0], id[1])) return true;
  }
  return false;
}

std::string typeName(const Component& c) {
  const char* raw = typeid(c).name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  if (char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status)) {
    std::string name(readable);
    std::free(readable);
    return name;
  }
#endif
  return raw;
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

  std::vector<SlotPair> map;  // sorted by the template's slot once complete
  Registry& reg = registry_;
  Registry::MakingScope making(reg);  // the copies are this engine's, whichever made the template
  auto reserve = [&](const Object& from) {
    uint32_t to = reg.reserve();
    map.push_back({from.slotIndex(), from.slotGeneration(), to, reg.generation(to)});
    return to;
  };
  std::vector<uint32_t> objectSlots;
  std::vector<std::vector<uint32_t>> componentSlots(sources.size());
  objectSlots.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    objectSlots.push_back(reserve(*sources[i]));
    for (auto& c : sources[i]->components()) componentSlots[i].push_back(reserve(*c));
  }
  std::sort(map.begin(), map.end(), [](const SlotPair& a, const SlotPair& b) { return a.fromIndex < b.fromIndex; });

  // Build the copies without hooks; they run below, once the hierarchy is whole.
  BuildScope scope(*this);
  std::vector<GameObject*> made;
  made.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const GameObject& src = *sources[i];
    reg.bindNextTo(objectSlots[i]);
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
      reg.bindNextTo(componentSlots[i][k]);
      std::unique_ptr<Component> copy(sc.copier_->copy(sc));
      copy->owner_ = &go;
      copy->copier_ = sc.copier_;
      copy->destroyed_ = sc.destroyed_;
      Component& ref = *copy;
      go.components_.push_back(std::move(copy));
      if (!go.transform_) go.transform_ = dynamic_cast<Transform*>(&ref);
      if (ref.isBehaviour()) joining_.push_back(static_cast<Behaviour*>(&ref));
    }
    made.push_back(&go);
  }

  // Every copy exists: re-point the handles into the template, before any hook runs.
  Repointer repointer(map);
  for (size_t i = 0; i < sources.size(); ++i)
    for (size_t k = 0; k < made[i]->components_.size(); ++k) {
      Component& copy = *made[i]->components_[k];
      copy.visitHandles(repointer);
      if (keptTemplateHandle(copy, *sources[i]->components()[k], copy.copier_->size, map))
        log::error(Err::CloneHandleNotListed,
                   "Clone of '{}': a {} on '{}' keeps a handle to the template that its visitHandles does not "
                   "list; the copy still refers to the template",
                   templ.name(), typeName(copy), made[i]->name());
    }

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
  posesChanged();  // new transforms, posed before any hook runs
  // activeInHierarchy starts false everywhere; refreshing queues the live ones in order.
  root.refreshActiveInHierarchy();
  return root;
}

}  // namespace pl
