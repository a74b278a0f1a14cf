#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace pl {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
  // A component can be adopted at construction and also add itself; the search keeps it from being
  // listed twice.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Removal keeps the order of the rest (the front end draws in list order). During a walk the
// entry is only blanked, so indices stay valid under the walker.
template <class T>
void removeFrom(std::vector<T*>& list, T& item, bool iterating, bool& dirty) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it == list.end()) return;
  if (iterating) {
    *it = nullptr;
    dirty = true;
  } else {
    list.erase(it);
  }
}

template <class T>
void adopt(const Engine& engine, std::vector<T*>& list) {
  for (auto& o : engine.objects()) {
    if (o->isDestroyed()) continue;
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) addOnce(list, *t);
  }
}

// Whether anything on the object hears of its visibility: a behaviour, enabled or not. Most
// renderers are parts of a body or of the stadium with none, and their frustum test is skipped.
bool heard(const GameObject& go) {
  for (const auto& c : go.components())
    if (c->isBehaviour()) return true;
  return false;
}

void notifyVisibility(GameObject& go, bool visible) {
  // Index loop: a handler may add components to its object.
  const auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!comps[i]->isBehaviour()) continue;
    // The cast is unchecked and relies on the isBehaviour test just above.
    auto* b = static_cast<Behaviour*>(comps[i].get());
    if (visible) {
      b->onBecameVisible();
    } else {
      b->onBecameInvisible();
    }
  }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  cameras_.reserve(8);
  meshes_.reserve(1024);
  lines_.reserve(16);
  particles_.reserve(128);
  adopt(engine_, cameras_);
  adopt(engine_, meshes_);
  adopt(engine_, lines_);
  adopt(engine_, particles_);
}

void RenderSystem::add(Camera& c) { addOnce(cameras_, c); }
void RenderSystem::remove(Camera& c) { removeFrom(cameras_, c, iterating_, dirty_); }
void RenderSystem::add(MeshRenderer& r) { addOnce(meshes_, r); }
void RenderSystem::remove(MeshRenderer& r) { removeFrom(meshes_, r, iterating_, dirty_); }
void RenderSystem::add(LineRenderer& r) { addOnce(lines_, r); }
void RenderSystem::remove(LineRenderer& r) { removeFrom(lines_, r, iterating_, dirty_); }
void RenderSystem::add(ParticleEffect& p) { addOnce(particles_, p); }
void RenderSystem::remove(ParticleEffect& p) { removeFrom(particles_, p, iterating_, dirty_); }

Camera* RenderSystem::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    // A handler may ask for the main camera during the visibility walk, when a removed camera is
    // still a null entry.
    if (!c) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void RenderSystem::afterUpdate(float dt) {
  // No null test is needed here, since visibility sweeps blanked entries before it returns.
  for (ParticleEffect* p : particles_) p->advance(dt);
}

void RenderSystem::visibility() {
  Camera* cam = mainCamera();
  Frustum frustum{};
  if (cam) frustum = cam->frustum();
  iterating_ = true;
  // Renderers that join during the walk (a handler showing an object) are tested next frame.
  for (size_t i = 0, n = meshes_.size(); i < n; ++i) {
    MeshRenderer* r = meshes_[i];
    if (!r || r->gameObject().isDestroyed() || !heard(r->gameObject())) continue;
    bool visible = cam && frustum.intersects(r->worldBounds());
    if (visible == r->visible_) continue;
    r->visible_ = visible;
    notifyVisibility(r->gameObject(), visible);
  }
  iterating_ = false;
  if (dirty_) compact();
}

void RenderSystem::compact() {
  // std::remove shifts the survivors forward in their old order, which keeps the draw order.
  auto sweep = [](auto& list) { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); };
  sweep(cameras_);
  sweep(meshes_);
  sweep(lines_);
  sweep(particles_);
  dirty_ = false;
}

}  // namespace pl
