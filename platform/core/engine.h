#pragma once
// The engine: owns the scene objects and the systems, and runs the frame loop.
//
// One frame (Engine::frame), in this order:
//   0. start hooks of behaviours made or activated before this frame
//   1. physics steps, while the accumulator holds a fixed step: per-step updates, then each
//      system's simulate (physics, triggers), then sequences waiting for a physics step
//   2. input is sampled; systems react to it (UI presses)
//   3. per-frame updates, then systems' afterUpdate (tweens)
//   4. sequences waiting for a frame or for seconds
//   5. systems' animate (state machines, clips, clip events, root motion)
//   6. late updates
//   7. systems' visibility (renderers entering or leaving the camera's view)
//   8. deferred destruction, then systems' endOfFrame (scene loads)
// Each phase walks a stable list: what joins during a phase takes part from the next one.
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/services.h"
#include "platform/core/frame_profile.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/time.h"
#include "platform/core/trigger_phase.h"

namespace pl {

// Pixels along each edge of the screen; see Engine::screenInsets.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// A part of the engine that takes part in the frame loop (physics, tweens, animation, …).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void simulate(float /*fixedDt*/) {}  // phase 1, after the per-step updates
  // Phase 1, after every system's simulate: hands the step's events (trigger enter, stay,
  // exit) to the game. Game code runs here, never inside a simulation.
  virtual void deliverStepEvents() {}
  virtual void afterInput() {}                  // phase 2
  virtual void afterUpdate(float /*dt*/) {}     // phase 3
  virtual void animate(float /*dt*/) {}         // phase 5
  virtual void visibility() {}                  // phase 7
  virtual void endOfFrame() {}                  // phase 8
  // A transform was given another parent (at once, inside setParent): whatever the system
  // keeps per subtree (the rigid body a collider moves with) is settled again.
  virtual void parentChanged(Transform& /*moved*/) {}

  // The engine it was installed in (set by Engine::addSystem, so not yet in its constructor).
  Engine& installedIn() const { return *installedIn_; }

 private:
  friend class Engine;
  Engine* installedIn_ = nullptr;
};

namespace detail {
std::size_t newSystemSlot();
// A fixed slot per system type that game code asks for: after the first look-up,
// Engine::system<T>() is one index into the engine's table.
template <class T>
std::size_t systemSlot() {
  static const std::size_t slot = newSystemSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  // An engine runs on the thread that makes it, and ends there.
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;

  // The engine of the running game, for the game's convenience: the one whose frame is running
  // on this thread, else the most recently made one on it that is still alive. So code that
  // runs in a frame (a behaviour's helper, a button's action) reaches the services of the
  // engine that runs it, even while a newer engine lives beside it. Each thread has its own, so that engines on their own
  // threads (simulated players) do not see each other. The engine layer itself never asks
  // for it where it can know the engine: objects, handles, tweens on a target and physics
  // all find their own engine.
  static Engine& current();
  static bool hasCurrent();

  // The engine's own slot table: every object and component it makes lives there.
  Registry& registry() { return registry_; }
  // The managers this engine's scenes provide (see services.h).
  Services& services() { return services_; }
  const Services& services() const { return services_; }
  const Registry& registry() const { return registry_; }

  // Counts every change of any of this engine's transforms' poses or parents (and of any
  // object's layer), so that a cache of world poses (the physics world's collider shapes) can
  // tell it is current. Per engine, so that another engine's motion never costs this one a
  // refresh and engines on two threads never write one counter.
  uint64_t poseVersion() const { return poseVersion_; }
  void posesChanged() { ++poseVersion_; }

  // --- objects -----------------------------------------------------------------------
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Copies a template's whole hierarchy (see clone.cpp). The clone keeps the template's
  // local pose under the given parent, or is placed at a world pose (set before its create
  // and enable hooks run).
  GameObject& clone(const GameObject& templ, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& templ, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  void destroy(GameObject& obj);  // at the end of the frame
  void destroy(Component& component);
  // Scene unloads and tear-down only. Inside a frame's phases it falls back to destroy(),
  // so that nothing is freed under an iteration.
  void destroyImmediate(GameObject& obj);
  void dontDestroyOnLoad(GameObject& obj);

  GameObject* find(std::string_view name) const;  // an active object by name
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->isDestroyed())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // While a build scope is open, create and enable hooks wait until the outermost scope
  // closes, so that scene code can set fields first (as a scene file would).
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : e_(e), mark_(e.pendingBuild_.size()) { ++e_.buildDepth_; }
    ~BuildScope() { e_.closeBuildScope(mark_); }
    BuildScope(const BuildScope&) = delete;

   private:
    Engine& e_;
    size_t mark_;  // a scope opened by a hook that another scope's closing runs owns only what follows
  };

  // --- frame loop ------------------------------------------------------------------
  void frame(float unscaledDeltaTime);
  void applicationPause(bool paused);  // the window lost or regained focus
  // Holds the game behind a full-screen overlay (an ad), as a phone does with an app that a
  // full-screen ad covers: game time stands still and no start, physics step, behaviour
  // update, sequence, animation, late update or visibility runs; input is still sampled and
  // systems still run afterInput (the UI takes presses), afterUpdate with a delta of 0 (SDK
  // callbacks arrive) and endOfFrame (a requested scene load still happens).
  void holdGame(bool held) { gameHeld_ = held; }
  bool gameHeld() const { return gameHeld_; }
  bool inFrame() const { return inFrame_; }  // frame() is running

  // How long each phase of the last frame took, and a summary of every frame so far.
  const FrameProfile& profile() const { return profile_; }
  const ProfileSummary& profileSummary() const { return profileSummary_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SequenceScheduler& sequences() { return sequences_; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }
  // The strips along the screen's edges that the device itself covers or takes touches in (a
  // notch, rounded corners, a home bar), in pixels; screens lay their controls out inside
  // them. A window has none; a phone's browser says what they are.
  const ScreenInsets& screenInsets() const { return screenInsets_; }
  void setScreenInsets(const ScreenInsets& insets) { screenInsets_ = insets; }

  // --- systems ---------------------------------------------------------------------
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    static_cast<EngineSystem&>(ref).installedIn_ = this;
    systems_.push_back(std::move(s));
    systemTable_.clear();  // a type asked for before may now be found
    return ref;
  }
  // The installed system of type T (or derived from it, or implementing it); null if none.
  template <class T>
  T* system() const {
    const std::size_t slot = detail::systemSlot<T>();
    if (slot < systemTable_.size() && systemTable_[slot].known) return static_cast<T*>(systemTable_[slot].system);
    return static_cast<T*>(findSystem(slot, [](EngineSystem* s) -> void* { return dynamic_cast<T*>(s); }));
  }

  // Hands a trigger callback to a component if it is a behaviour (from a system's
  // deliverStepEvents; the behaviour hears it even while it is disabled).
  void sendTrigger(Component& target, TriggerPhase phase, Collider& other);

  // --- scene bookkeeping (the scene system) ----------------------------------------
  int activeScene() const { return activeScene_; }
  void setActiveScene(int id) { activeScene_ = id; }
  // Every object not marked to survive, at once; outside the phases that walk the scene.
  void destroySceneObjects();

 private:
  friend class Transform;
  void parentChanged(Transform& moved);
  // Looks a system type up once and keeps the answer in its slot.
  void* findSystem(std::size_t slot, void* (*cast)(EngineSystem*)) const;
  struct SystemEntry {
    void* system = nullptr;  // already cast to the type of the slot
    bool known = false;
  };
  mutable std::vector<SystemEntry> systemTable_;  // by detail::systemSlot<T>()
  struct WorldPose {
    Vec3 position;
    Quat rotation;
  };
  GameObject& cloneTree(const GameObject& templ, Transform* parent, const WorldPose* pose);
  friend class GameObject;
  friend class Component;
  void registerComponent(GameObject& go, Component& c);
  void objectLiveChanged(GameObject& go);
  void activateComponents(GameObject& go);
  void componentLiveChanged(Component& c);
  void closeBuildScope(size_t mark);
  void mergeJoining();
  void runStarts();
  void physicsPhase(PhaseTimer& timer);
  void heldFrame();
  void updatePhase();
  void latePhase();
  void destroyPhase();
  void markDestroyed(GameObject& go);
  void runDestroyHooks(GameObject& go);
  void removeDestroyed();

  Registry registry_;  // first made, last gone: every member below may hold objects
  Services services_;  // before the objects, whose destroy hooks withdraw from it
  uint64_t poseVersion_ = 1;
  Time time_;
  FrameProfile profile_;
  ProfileSummary profileSummary_;
  Random random_;
  Input input_;
  SequenceScheduler sequences_;
  double accumulator_ = 0;
  int screenWidth_ = 540, screenHeight_ = 960;
  ScreenInsets screenInsets_;
  int activeScene_ = 0;
  int buildDepth_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> joining_;
  std::vector<GameObject*> pendingBuild_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  Engine* previous_ = nullptr;  // the engine current on this thread before this one was made
  std::thread::id thread_;      // the thread that made it
  bool tearingDown_ = false;
  bool inFrame_ = false;
  bool gameHeld_ = false;
  bool locked_ = false;  // a phase or a build flush walks the scene: nothing may be freed
};

}  // namespace pl
