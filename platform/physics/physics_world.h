#pragma once
// The physics system: steps rigid bodies, resolves contacts, reports trigger overlaps and
// answers ray casts and overlap queries.
//
// One step (simulate), in this order:
//   1. poses are read from the transforms (so code's writes count), kinematic velocities
//      are worked out from how far code moved each kinematic body since the last step;
//   2. dynamic bodies integrate gravity, forces and drag into their velocities;
//   3. contacts between solid colliders are found and solved (restitution, friction);
//   4. dynamic bodies move, fall asleep when at rest, and write their poses back;
//   5. trigger overlaps are found, and their changes gathered into a list of events.
// The events are delivered in a phase of their own right after the step
// (deliverStepEvents): game code never runs inside the step, and callbacks may move,
// re-parent, disable or destroy anything without disturbing it.
//
// Triggers. A pair reports when at least one collider is a trigger and at least one has a
// rigid body (kinematic counts) on its object or a parent. A navigation agent is not a body:
// an opponent walked by its agent needs a (kinematic) rigid body for its trigger volumes to
// meet static ones, and two colliders without a body never report, whatever moves them. Both sides are told, with the other collider: every
// behaviour on the collider's object, enabled or not, and on its body's object. The first
// step of an overlap sends Enter then Stay; every later step Stay; the step after it ends,
// Exit. A collider that is switched off, or whose object is deactivated or destroyed, leaves
// its pairs without an Exit, and meets them again with a new Enter.
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/slot_pool.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_solver.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/trigger_pairs.h"

namespace pl {

class Rigidbody;

// A ray length without limit.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// Where a ray met a collider.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Handle<Collider> collider;
};

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;

  // The engine's physics world; null (with an error naming `what` needs it) when the engine
  // has none, which is a set-up mistake that also trips an assertion.
  static PhysicsWorld* require(Engine& engine, const char* what);

  // --- settings, read on every step ---------------------------------------------------
  Vec3 gravity{0, -9.81f, 0};
  PhysicsMaterial defaultMaterial;
  SolverSettings solver;
  bool sleepingAllowed = true;
  float sleepSpeed = 0.02f;         // units per second
  float sleepAngularSpeed = 0.05f;  // radians per second
  float sleepDelay = 0.3f;          // seconds below both speeds before a body sleeps
  float kinematicTeleportDistance = 1.0f;  // a kinematic body moved further in a step pushes nothing

  // Layers that do not collide produce neither contacts nor trigger events.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  // --- the step -----------------------------------------------------------------------
  void simulate(float dt) override;
  void deliverStepEvents() override;  // the trigger callbacks of the step just simulated
  // After a re-parent, every collider in the moved subtree moves with the nearest body above
  // it (or becomes static); its trigger pairs carry on without an Exit.
  void parentChanged(Transform& moved) override;

  // --- queries (they see the transforms as they are now) ------------------------------
  // Shapes are worked out again only when some transform or layer changed since they last
  // were (Engine::poseVersion); a change to a collider's own fields (its centre, size or
  // trigger flag) is seen by the next step, or by a query once anything has moved.
  // Ray casts and overlap queries hit trigger colliders too, unless the mask leaves out their
  // layer or includeTriggers is false: a ray through the pitch from a screen point meets a
  // player's trigger volume before the ground unless the mask leaves that layer out.
  // The nearest collider on the ray within maxDistance (infinity for no limit).
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                    LayerMask mask = LayerMask::everything(), bool includeTriggers = true);
  // Every collider on the ray, nearest first; out is cleared first.
  void raycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& out,
                  bool includeTriggers = true);
  // Colliders that reach within radius of the centre, in registration slot order; out is
  // cleared first. Returns their number.
  size_t overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                       bool includeTriggers = true);

  // --- figures ------------------------------------------------------------------------
  size_t colliderCount() const { return colliderIds_.liveCount(); }
  // Colliders the world holds before its own tables grow: a query's result list reserved this
  // large never grows, however many colliders join after it is made.
  size_t colliderCapacity() const { return colliders_.capacity(); }
  size_t bodyCount() const { return bodyIds_.liveCount(); }
  size_t contactCount() const { return contacts_.size(); }  // solved in the last step
  size_t triggerPairCount() const { return triggers_.size(); }

  // --- registration, by the components themselves -------------------------------------
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);

 private:
  struct ColliderSlot {
    Collider* collider = nullptr;
    WorldShape shape;
    int32_t body = -1;  // body slot; -1 static
    int layer = 0;
    bool trigger = false;
    float margin = 0;  // predictive reach of a moving body's collider this step
  };
  struct BodySlot {
    Rigidbody* body = nullptr;
    int32_t primaryCollider = -1;  // first solid collider: gives the inertia
    bool active = false;           // dynamic and awake this step
    bool moved = false;            // integrated this step
    Quat rotation{1, 0, 0, 0};     // read at the start of the step
    Vec3 kinematicVelocity{0, 0, 0};
    Vec3 kinematicAngular{0, 0, 0};
  };
  struct PendingEvent {
    TriggerPhase phase;
    Handle<Collider> a, b;
  };

  Rigidbody* nearestBody(const Collider& c) const;
  void attach(uint32_t colliderSlot, Rigidbody* body);
  void reattachSubtree(Transform& root);
  void refreshPrimary(int32_t bodySlot);
  void refreshShape(uint32_t slot);
  void refreshAllShapes();
  void refreshShapesForQuery();  // only when a transform changed since the last refresh
  uint64_t shapesVersion_ = 0;   // the engine's poseVersion() when every shape was last current

  void readBodies(float dt);
  void integrateVelocities(float dt);
  void activate(int32_t bodySlot);
  void findPairs();
  void findContacts(float dt);
  void integratePositions(float dt);
  void findTriggers();
  void deliverTriggers();
  void dispatch(TriggerPhase phase, Collider& self, Collider& other);
  bool queryable(uint32_t slot, LayerMask mask, bool includeTriggers) const;

  SlotPool colliderIds_;
  std::vector<ColliderSlot> colliders_;  // by collider slot
  std::vector<Aabb> boxes_;              // by collider slot, for the broad phase
  SlotPool bodyIds_;
  std::vector<BodySlot> bodies_;         // by body slot
  bool used(uint32_t colliderSlot) const { return colliderIds_.live(colliderSlot); }

  BroadPhase broad_;
  std::vector<BroadPair> pairs_;
  std::vector<int32_t> bodyOf_;  // by collider slot, for the broad phase: the body, -1 static
  std::vector<SolverBody> solverBodies_;  // [0] the static world, [slot + 1] body slots
  std::vector<SolverContact> contacts_;
  // Last step's contact impulses by collider pair, sorted, for warm starting.
  struct CachedImpulse {
    uint64_t pair;
    uint32_t order;  // position in the step's contact list: makes the sort a total order
    Vec3 point;
    float normal, tangent1, tangent2;
  };
  std::vector<CachedImpulse> impulses_;
  void warmStartFromLastStep();
  void keepImpulses();
  TriggerPairs triggers_;
  std::vector<TriggerPairs::Change> changes_;
  std::vector<PendingEvent> pending_;

  uint32_t layerMatrix_[32];  // bit j of row i: layers i and j collide
};

}  // namespace pl
