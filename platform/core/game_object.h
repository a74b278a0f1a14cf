#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace pl {

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // colliders take their object's layer: the engine's poses change

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);  // runs the hooks of every object whose live state changes
  bool isDestroyed() const { return destroyRequested_; }

  Transform& transform() const { return *transform_; }

  // Adds a component. On a live object its create and enable hooks run inside this call,
  // unless a build scope is open (see Engine::BuildScope), which defers them.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    Registry::MakingScope making(registry());  // the component lives in its object's engine
    auto c = makeZeroed<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), &kCopier<T>);
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* t = g->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Transform* ch : transform_->children())
      ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parentObject() const;
  // The descendant at a slash-separated path of names ("Canvas/Panel/PlayBtn").
  GameObject* findChild(std::string_view path) const;

  int scene() const { return scene_; }  // the loaded scene it belongs to; -1 survives loads

 private:
  friend class Engine;
  friend class Transform;
  // The component as a T, or null. A final class can only be its own dynamic type, so a type
  // comparison answers without dynamic_cast's walk of the class graph (lookups run every frame).
  template <class T>
  static T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  // Components live in zeroed memory, so that bytes no constructor writes (padding) read as
  // zero when the clone code compares a template's component with its copy, looking for
  // handles left out of visitHandles.
  template <class T, class... Args>
  static std::unique_ptr<T> makeZeroed(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* mem = ::operator new(sizeof(T));
    std::memset(mem, 0, sizeof(T));
    try {
      return std::unique_ptr<T>(new (mem) T(std::forward<Args>(args)...));
    } catch (...) {
      ::operator delete(mem);
      throw;
    }
  }
  template <class T>
  static Component* copyOf(const Component& src) {
    return makeZeroed<T>(static_cast<const T&>(src)).release();
  }
  template <class T>
  static constexpr Component::Copier kCopier{&copyOf<T>, sizeof(T)};
  void attach(std::unique_ptr<Component> c, const Component::Copier* copier);
  void refreshActiveInHierarchy();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool destroyHooksRun_ = false;  // disabled and destroyed; freed at the next removal
  int scene_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pl
