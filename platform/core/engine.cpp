#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/log.h"
#include "platform/core/pool_alloc.h"

namespace pl {

namespace {
// Each thread's current engine; the engines made on a thread and still alive form a chain
// through previous_, newest first.
thread_local Engine* g_current = nullptr;
// The engine whose frame runs on this thread now, if any: current() while it runs.
thread_local Engine* g_framing = nullptr;

// For the length of a frame, the framing engine is the current one; the one framing before
// (a frame run from inside another engine's frame) comes back after it.
class FramingScope {
 public:
  explicit FramingScope(Engine* e) : before_(g_framing) { g_framing = e; }
  ~FramingScope() { g_framing = before_; }
  FramingScope(const FramingScope&) = delete;
  FramingScope& operator=(const FramingScope&) = delete;

 private:
  Engine* before_;
};

void makeCurrent(Engine* e) {
  g_current = e;
  Registry::setThreadDefault(e ? &e->registry() : nullptr);
}

// Room for the sequences' first blocks of each size, taken at start rather than the first
// time a level runs a sequence of that size. A whole catalogue run uses three sizes, 18 KiB.
constexpr std::size_t kSequenceBlocksReserved = 64 * 1024;
}  // namespace

Engine::Engine(uint64_t seed) : random_(seed), sequences_(*this), previous_(g_current) {
  thread_ = std::this_thread::get_id();
  makeCurrent(this);
  pool::reserve(kSequenceBlocksReserved);
  objects_.reserve(1024);
  behaviours_.reserve(1024);
  joining_.reserve(256);
  destroyQueue_.reserve(256);
  componentDestroyQueue_.reserve(64);
  pendingBuild_.reserve(256);
}

Engine::~Engine() {
  assert(thread_ == std::this_thread::get_id() &&
         "An engine ends on the thread that made it: the thread's current engine would be left dangling.");
  tearingDown_ = true;
  // Index loop: a destroy hook may still make objects.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->transform().parent()) runDestroyHooks(*objects_[i]);
  objects_.clear();
  systemTable_.clear();
  systems_.clear();
  systemTable_.clear();  // a system's destructor may have looked another one up
  // Out of the thread's chain; an engine that ends before a newer one is spliced out, so the
  // newer one's way back never leads to an engine that is gone.
  if (g_current == this) {
    makeCurrent(previous_);
  } else {
    for (Engine* e = g_current; e; e = e->previous_)
      if (e->previous_ == this) {
        e->previous_ = previous_;
        break;
      }
  }
}

Engine& Engine::current() {
  if (g_framing) return *g_framing;
  assert(g_current && "No engine exists. Make a pl::Engine (or call createEngine()) first.");
  return *g_current;
}
bool Engine::hasCurrent() { return g_framing || g_current; }

// --- objects ------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
  Registry::MakingScope making(registry_);
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  go.scene_ = activeScene_;
  objects_.push_back(std::move(owned));
  go.addComponent<Transform>();
  if (parent) {
    go.transform().setParent(parent, false);  // also settles activeInHierarchy
  }
  return go;
}

void Engine::registerComponent(GameObject& go, Component& c) {
  if (c.isBehaviour()) joining_.push_back(static_cast<Behaviour*>(&c));
  if (!go.activeInHierarchy_) return;
  if (buildDepth_ > 0) {
    // Only consecutive repeats are folded. An object listed twice costs a second walk but no
    // second hook, because awoken_ and live_ remember what has run.
    if (pendingBuild_.empty() || pendingBuild_.back() != &go) pendingBuild_.push_back(&go);
    return;
  }
  if (!c.awoken_) {
    // Set before the call, so that awake() cannot be entered again, and so that a setEnabled()
    // inside it already sees an awoken component.
    c.awoken_ = true;
    c.awake();
  }
  componentLiveChanged(c);
}

void Engine::objectLiveChanged(GameObject& go) {
  if (go.activeInHierarchy_) {
    // Only activation waits for the build scope. Deactivation goes on at once, and a component
    // that never became live has no disable hook to run.
    if (buildDepth_ > 0) {
      pendingBuild_.push_back(&go);
      return;
    }
    activateComponents(go);
  } else {
    // Deactivating the object ends its behaviours' sequences for good (disabling only a
    // behaviour does not).
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      componentLiveChanged(c);
      if (c.isBehaviour()) sequences_.stopAllOf(static_cast<Behaviour&>(c));
    }
  }
}

// Stops as soon as a hook deactivates the object. The components not reached keep awoken_ false
// and are awoken at the next activation.
void Engine::activateComponents(GameObject& go) {
  // Index loop: an awake hook may add components.
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    Component& c = *go.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    componentLiveChanged(c);
  }
}

void Engine::componentLiveChanged(Component& c) {
  bool shouldBeLive = c.awoken_ && c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_;
  if (shouldBeLive == c.live_) return;
  // Written before the hook runs, so a nested change is compared with the new state. If onEnable()
  // calls setEnabled(false), onDisable() runs inside it and live_ ends up false.
  c.live_ = shouldBeLive;
  if (shouldBeLive) {
    c.onEnable();
  } else {
    c.onDisable();
  }
}

void Engine::closeBuildScope(size_t mark) {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  // Hooks run in creation order. A hook may open and close a scope of its own (cloning an
  // active template): that scope runs only the entries it added, so the clone's hooks run
  // inside the clone call and the rest of this list keeps its order.
  const bool wasLocked = locked_;
  locked_ = true;  // nothing is freed under this walk
  // buildDepth_ is already 0 here, so a scope opened by a hook flushes on its own close. Say the
  // list holds 3 entries and the hook of entry 1 clones an object: the inner mark is 3, the
  // clone's entries from 3 on are run and cut off again, and this walk goes on with entry 2.
  for (size_t i = mark; i < pendingBuild_.size(); ++i) {
    GameObject* go = pendingBuild_[i];
    if (go->activeInHierarchy_ && !go->destroyRequested_) activateComponents(*go);
  }
  // Restored, not cleared: a scope closed inside a frame phase must leave the frame's own lock in
  // place.
  locked_ = wasLocked;
  // The min lets the list only shrink; resizing a shorter list up to the mark would append null
  // pointers.
  pendingBuild_.resize(std::min(mark, pendingBuild_.size()));
}

std::size_t detail::newSystemSlot() {
  // Process-wide (a type has one slot in every engine), so engines on two threads may ask at
  // once.
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void* Engine::findSystem(std::size_t slot, void* (*cast)(EngineSystem*)) const {
  void* found = nullptr;
  for (auto& s : systems_)
    if ((found = cast(s.get()))) break;
  // Slot numbers are shared by all engines in the process, so one engine's table may have gaps.
  // Those entries keep known false and are searched on their first look-up.
  if (slot >= systemTable_.size()) systemTable_.resize(slot + 1);
  // A miss is stored too, so asking for an absent system stays cheap; addSystem clears the table
  // so that the miss does not outlive an installation.
  systemTable_[slot] = SystemEntry{found, true};
  return found;
}

void Engine::sendTrigger(Component& target, TriggerPhase phase, Collider& other) {
  if (!target.isBehaviour()) return;
  auto& b = static_cast<Behaviour&>(target);
  switch (phase) {
    case TriggerPhase::Enter: b.onTriggerEnter(other); break;
    case TriggerPhase::Stay: b.onTriggerStay(other); break;
    case TriggerPhase::Exit: b.onTriggerExit(other); break;
  }
}

void Engine::parentChanged(Transform& moved) {
  for (auto& s : systems_) s->parentChanged(moved);
}

void Engine::markDestroyed(GameObject& go) {
  go.destroyRequested_ = true;
  for (Transform* c : go.transform().children()) markDestroyed(c->gameObject());
}

void Engine::destroy(GameObject& obj) {
  if (obj.destroyRequested_) return;
  // The whole subtree is marked at once, so the find functions skip it from now on, but only its
  // top is queued: runDestroyHooks walks down to the children itself.
  markDestroyed(obj);
  destroyQueue_.push_back(&obj);
}

void Engine::destroy(Component& component) {
  assert(!dynamic_cast<Transform*>(&component) && "A transform cannot be destroyed; destroy its object.");
  // destroyed_ is set only when the hooks run, so it cannot tell that a component is already
  // waiting; hence the search below.
  if (component.destroyed_) return;
  // Queued once: the destruction phase frees each entry.
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) !=
      componentDestroyQueue_.end())
    return;
  componentDestroyQueue_.push_back(&component);
}

void Engine::runDestroyHooks(GameObject& go) {
  // An object can be reached twice, once through its own queue entry and once through its
  // parent's, for example when a child was destroyed before its parent.
  if (go.destroyHooksRun_) return;
  go.destroyHooksRun_ = true;
  go.destroyRequested_ = true;
  for (auto& c : go.components_) {
    if (c->destroyed_) continue;
    // Makes the live test fail, so the next call runs onDisable() if the component was live. All
    // components of the object are disabled before the first onDestroy().
    c->destroyed_ = true;
    componentLiveChanged(*c);
    if (c->isBehaviour()) sequences_.stopAllOf(static_cast<Behaviour&>(*c));
  }
  // A component that was never awoken gets no onDestroy(), so the two hooks stay paired.
  for (auto& c : go.components_)
    if (c->awoken_) {
      c->awoken_ = false;
      c->onDestroy();
    }
  // Index loop: a hook may have given this object a new child, which must die with it.
  for (size_t i = 0; i < go.transform().children().size(); ++i)
    runDestroyHooks(go.transform().children()[i]->gameObject());
}

void Engine::removeDestroyed() {
  // Only objects whose hooks have run are freed; one merely marked (destroy() earlier this
  // frame) still waits for its hooks in the queue.
  auto freed = [](const GameObject* g) { return g->destroyHooksRun_; };
  // The lists of raw pointers are purged while the objects still exist, because the tests read the
  // objects they point to. Erasing from objects_ therefore comes last.
  auto dead = [](Behaviour* b) { return b->destroyed_; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
  joining_.erase(std::remove_if(joining_.begin(), joining_.end(), dead), joining_.end());
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), freed), destroyQueue_.end());
  pendingBuild_.erase(std::remove_if(pendingBuild_.begin(), pendingBuild_.end(), freed), pendingBuild_.end());
  componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                              [&](Component* c) { return freed(c->owner_); }),
                               componentDestroyQueue_.end());
  // Detach freed objects from parents that stay, before any is freed.
  for (auto& o : objects_) {
    if (!freed(o.get())) continue;
    Transform* p = o->transform().parent();
    // A parent that is freed as well needs no edit; only a surviving one would be left with a
    // dangling child.
    if (p && !freed(&p->gameObject())) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return freed(o.get()); }),
                 objects_.end());
}

void Engine::destroyPhase() {
  if (!componentDestroyQueue_.empty()) {
    // The index loop also picks up components that these hooks queue. One queued later, by an
    // object's hook below, waits for the next destruction phase unless its object is freed now.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
      Component& c = *componentDestroyQueue_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      componentLiveChanged(c);
      if (c.isBehaviour()) sequences_.stopAllOf(static_cast<Behaviour&>(c));
      if (c.awoken_) c.onDestroy();
    }
    // Done here because removeDestroyed is not reached when no object is queued, and these
    // pointers must go before the components are freed.
    auto dead = [](Behaviour* b) { return b->destroyed_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    joining_.erase(std::remove_if(joining_.begin(), joining_.end(), dead), joining_.end());
    // Freeing is a second pass, so each hook above could still reach the other queued components.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
      Component* c = componentDestroyQueue_[i];
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
    componentDestroyQueue_.clear();
  }
  if (destroyQueue_.empty()) return;
  // Hooks may destroy more objects; keep going until the queue is drained.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) runDestroyHooks(*destroyQueue_[i]);
  destroyQueue_.clear();
  removeDestroyed();
}

void Engine::destroyImmediate(GameObject& obj) {
  if (locked_) {
    log::error(Err::DestroyImmediateInPhase, "destroyImmediate('{}') while the engine walks the scene; destroyed at the end of the frame instead",
               obj.name());
    destroy(obj);
    return;
  }
  locked_ = true;  // hooks that destroy more only queue them
  // The object may already be queued by destroy(); its hooks then run now, and removeDestroyed
  // drops the queue entry. Objects outside this subtree that the hooks destroy stay queued.
  markDestroyed(obj);
  runDestroyHooks(obj);
  locked_ = false;
  removeDestroyed();
}

void Engine::destroySceneObjects() {
  assert(!locked_ && "destroySceneObjects() while a phase walks the scene; request a scene load instead.");
  if (locked_) return;
  locked_ = true;
  // All doomed roots are marked before any hook runs, so a hook that searches the scene does not
  // find an object about to go. Objects with scene -1 survive.
  for (auto& o : objects_)
    if (o->scene_ >= 0 && !o->transform().parent() && !o->destroyRequested_) markDestroyed(*o);
  // Index loop: hooks may make objects. A survivor that a hook destroys stays queued for the
  // next frame's destruction phase.
  for (size_t i = 0; i < objects_.size(); ++i) {
    // Refers to the object itself, not to its place in objects_, so it stays valid when a hook
    // creates objects and the vector reallocates.
    GameObject& o = *objects_[i];
    if (o.destroyRequested_ && o.scene_ >= 0 && !o.transform().parent()) runDestroyHooks(o);
  }
  locked_ = false;
  removeDestroyed();
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
  if (obj.transform().parent()) {
    log::warn(Err::SurviveLoadNotRoot, "dontDestroyOnLoad works on root objects only; '{}' has a parent", obj.name());
    return;
  }
  std::vector<Transform*> stack{&obj.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Children attached later keep their own scene number but survive too, since
    // destroySceneObjects starts from roots only.
    t->gameObject().scene_ = -1;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// Walks the objects in creation order, so the oldest match wins. Its cost grows with the number of
// objects.
GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyRequested_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) return o.get();
  return nullptr;
}

// Appends to out without clearing it, so a caller that reuses the vector must empty it first.
void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) out.push_back(o.get());
}

// --- frame loop ---------------------------------------------------------------------------

void Engine::mergeJoining() {
  // Inserting can reallocate behaviours_, so this belongs before a phase's walk, not inside it.
  if (joining_.empty()) return;
  behaviours_.insert(behaviours_.end(), joining_.begin(), joining_.end());
  joining_.clear();
}

// A behaviour made during update() of frame 5 is not started yet, so the rest of that frame passes
// it over; it starts at the head of frame 6 and gets its first update there.
static bool runsThisPhase(const Behaviour* b) { return b->isActiveAndEnabled() && b->started(); }

void Engine::runStarts() {
  mergeJoining();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ && b->live_ && b->isActiveAndEnabled()) {
      // Never reset, so disabling and enabling a behaviour again does not repeat start().
      b->started_ = true;
      b->start();
    }
  }
}

void Engine::physicsPhase(PhaseTimer& timer) {
  accumulator_ += time_.frameDeltaTime;
  const double step = time_.fixedDeltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small tolerance
  // lets a sum that rounding left just under a step still count, at the price of a tiny negative
  // remainder. A step of 0 or less runs nothing instead of looping forever.
  while (step > 0 && accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    time_.inFixedStep = true;
    time_.fixedTime += step;
    mergeJoining();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
      if (runsThisPhase(behaviours_[i])) behaviours_[i]->fixedUpdate();
    timer.lap(profile_.fixedSteps);
    for (auto& s : systems_) s->simulate(time_.fixedDeltaTime);
    timer.lap(profile_.physics);
    for (auto& s : systems_) s->deliverStepEvents();
    timer.lap(profile_.callbacks);
    ++time_.physicsSteps;
    ++profile_.steps;
    sequences_.resumeAfterPhysicsStep();
    timer.lap(profile_.fixedSteps);
    time_.inFixedStep = false;
  }
}

void Engine::updatePhase() {
  mergeJoining();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
    if (runsThisPhase(behaviours_[i])) behaviours_[i]->update();
}

void Engine::latePhase() {
  mergeJoining();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
    if (runsThisPhase(behaviours_[i])) behaviours_[i]->lateUpdate();
}

void Engine::frame(float unscaledDeltaTime) {
  assert(buildDepth_ == 0 && "frame() called inside a build scope; close the scope first.");
  const FramingScope framing(this);
  float raw = std::clamp(unscaledDeltaTime, 0.0f, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = raw;
  time_.unscaledTime += raw;
  if (gameHeld_) {
    heldFrame();
    return;
  }
  time_.frameDeltaTime = raw * std::max(0.0f, time_.timeScale);
  time_.time += time_.frameDeltaTime;
  ++time_.frameCount;
  inFrame_ = locked_ = true;
  profile_ = FrameProfile{};
  PhaseTimer timer;

  runStarts();
  timer.lap(profile_.update);
  physicsPhase(timer);
  input_.sample();
  for (auto& s : systems_) s->afterInput();
  updatePhase();
  timer.lap(profile_.update);
  for (auto& s : systems_) s->afterUpdate(time_.frameDeltaTime);
  timer.lap(profile_.tweens);
  sequences_.resumeFrameWaits();
  timer.lap(profile_.update);
  for (auto& s : systems_) s->animate(time_.frameDeltaTime);
  timer.lap(profile_.animation);
  latePhase();
  timer.lap(profile_.lateUpdate);
  for (auto& s : systems_) s->visibility();
  timer.lap(profile_.renderData);
  destroyPhase();
  timer.lap(profile_.destroy);
  locked_ = false;
  for (auto& s : systems_) s->endOfFrame();
  timer.lap(profile_.renderData);
  inFrame_ = false;
  profile_.total = timer.totalMs();
  profileSummary_.add(profile_);
}

// frame() has already advanced the unscaled time. accumulator_ is left alone, so physics resumes
// with the remainder it had, and profile_ keeps the last frame that was not held. Destruction
// still runs, so objects destroyed by UI or system callbacks do not pile up.
void Engine::heldFrame() {
  time_.frameDeltaTime = 0;
  ++time_.frameCount;
  inFrame_ = locked_ = true;
  input_.sample();
  for (auto& s : systems_) s->afterInput();
  for (auto& s : systems_) s->afterUpdate(0);
  destroyPhase();
  locked_ = false;
  for (auto& s : systems_) s->endOfFrame();
  inFrame_ = false;
}

void Engine::applicationPause(bool paused) {
  const FramingScope framing(this);
  mergeJoining();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
    if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onApplicationPause(paused);
}

}  // namespace pl
