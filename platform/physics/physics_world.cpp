/*
 * Runs the physics step over slot tables of colliders and bodies and answers ray and sphere
 * queries against the same tables. Components join through a slot recorded in their link, and a
 * body in slot n is solver body n + 1, since solver body 0 is the static world. A step reads
 * poses, integrates velocities, finds and solves contacts, writes poses back and then compares
 * trigger overlaps. Trigger events are only queued by the step and reach components when
 * deliverStepEvents runs afterwards. Impulses kept from one step start the next one.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/ray_tests.h"
#include "platform/physics/rigidbody.h"

namespace pl {

namespace {

// Enough for a level (a few dozen bodies, a hundred colliders) without growing mid-game.
constexpr size_t kReserveColliders = 256;
constexpr size_t kReserveBodies = 128;
constexpr size_t kReservePairs = 2048;
constexpr size_t kReserveContacts = 1024;

Mat3 diagonal(const Vec3& d) {
  Mat3 m(0.0f);
  m[0][0] = d.x;
  m[1][1] = d.y;
  m[2][2] = d.z;
  return m;
}

// Inverse inertia in world space of a solid shape of the given mass, about its centre.
// Without a solid collider a body turns like a ball of radius 0.5.
Mat3 inverseInertia(const WorldShape* s, float m) {
  // Keeps the inverses finite for degenerate shapes: a sphere of radius 0 gets 1 / 1e-8 instead of
  // a division by zero.
  const float tiny = 1e-8f;
  auto inv = [&](float i) { return 1.0f / std::max(i, tiny); };
  // The ball formula 0.4 * m * r * r with r = 0.5 gives 0.1 * m.
  if (!s) return Mat3(inv(0.1f * m));
  switch (s->kind) {
    case ShapeKind::Sphere:
      return Mat3(inv(0.4f * m * s->radius * s->radius));
    case ShapeKind::Box: {
      Vec3 h2 = s->half * s->half;
      // Written with half extents, so the factor is m / 3 rather than m / 12: mass 3 and halves
      // (1, 1, 1) give 1 * (1 + 1) = 2 about each axis.
      Vec3 i(m / 3.0f * (h2.y + h2.z), m / 3.0f * (h2.x + h2.z), m / 3.0f * (h2.x + h2.y));
      Mat3 r(s->axis[0], s->axis[1], s->axis[2]);
      // The box axes are the columns of r, so this turns the diagonal local inverse into world
      // space. It holds only for the current rotation and is worked out again in each step the
      // body is active.
      return r * diagonal(Vec3(inv(i.x), inv(i.y), inv(i.z))) * glm::transpose(r);
    }
    case ShapeKind::Capsule: {
      Vec3 axis = s->p1 - s->p0;
      float len = glm::length(axis);
      float r = s->radius;
      if (len < 1e-6f) return Mat3(inv(0.4f * m * r * r));
      Vec3 u = axis / len;
      float h = len + 2 * r;  // as a cylinder of the capsule's full length
      float along = 0.5f * m * r * r;
      float across = m * (3 * r * r + h * h) / 12.0f;
      Mat3 uu = glm::outerProduct(u, u);
      // Splits a torque into its part along u and the part across it, each with its own inverse.
      // Mass 12, radius 0.5 and segment length 1 give h = 2, along = 1.5 and across = 12 * (0.75 +
      // 4) / 12 = 4.75, so the capsule spins more easily about its own axis.
      return (Mat3(1.0f) - uu) * inv(across) + uu * inv(along);
    }
  }
  return Mat3(1.0f);
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Registers a component: a slot from the pool, with room for it in every table kept by slot
// (its entry starts fresh), written into the component's link.
template <class Entry, class... Tables>
uint32_t join(PhysicsWorld* world, WorldLink& link, SlotPool& ids, std::vector<Entry>& entries, Tables&... tables) {
  const uint32_t slot = ids.take();
  link.world = world;
  link.slot = static_cast<int32_t>(slot);
  if (slot >= entries.size()) {  // slots are handed out in order: this one is the next entry
    entries.emplace_back();
    (tables.emplace_back(), ...);
  }
  // A reused slot still holds its former owner's data, so the entry is reset here. The other
  // tables are not reset: their values at this slot stay old until the caller or the next step
  // writes them.
  entries[slot] = Entry{};
  return slot;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  colliders_.reserve(kReserveColliders);
  boxes_.reserve(kReserveColliders);
  colliderIds_.reserve(kReserveColliders);
  bodies_.reserve(kReserveBodies);
  bodyIds_.reserve(kReserveBodies);
  solverBodies_.reserve(kReserveBodies + 1);
  // Solver body 0 is the static world. Its default inverse mass of 0 means no impulse moves it,
  // and join then adds one solver body for each new body slot, which keeps the offset of one.
  solverBodies_.resize(1);
  broad_.reserve(kReserveColliders);
  bodyOf_.reserve(kReserveColliders);
  pairs_.reserve(kReservePairs);
  contacts_.reserve(kReserveContacts);
  impulses_.reserve(kReserveContacts);
  triggers_.reserve(kReservePairs);
  changes_.reserve(kReservePairs);
  pending_.reserve(kReservePairs);
  // All bits set: each layer meets each other layer until setLayerCollision clears a pair.
  for (uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (an engine torn down oddly) must not call back.
  for (ColliderSlot& s : colliders_)
    if (s.collider) {
      s.collider->link_.world = nullptr;
      s.collider->link_.slot = -1;
      s.collider->link_.body = nullptr;
    }
  for (BodySlot& b : bodies_)
    if (b.body) {
      b.body->link_.world = nullptr;
      b.body->link_.slot = -1;
    }
}

// Logs and asserts when the world is absent. With asserts compiled out it returns null, so callers
// have to handle that.
PhysicsWorld* PhysicsWorld::require(Engine& engine, const char* what) {
  PhysicsWorld* w = engine.system<PhysicsWorld>();
  if (!w) {
    log::error(Err::NoPhysicsWorld, "{} was enabled but the engine has no physics world, so it is left out of physics; "
               "add one first with engine.addSystem<pl::PhysicsWorld>()",
               what);
    assert(w && "No physics world. Call engine.addSystem<pl::PhysicsWorld>() before enabling colliders, "
                "rigid bodies or nav agents.");
  }
  return w;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error(Err::LayerOutOfRange, "setLayerCollision({}, {}): layers are 0 to 31; ignored", a, b);
    return;
  }
  // Both rows are written because layersCollide reads only the row of its first argument. Layers 3
  // and 5 set bit 5 in row 3 and bit 3 in row 5.
  if (collide) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  // The step itself never gets here with a bad layer, because refreshShape has already turned
  // those into layer 0.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMatrix_[a] >> b) & 1u;
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
  if (c.link_.world) return;
  const uint32_t slot = join(this, c.link_, colliderIds_, colliders_, boxes_);
  // Has to come before attach and refreshShape, which both go through this pointer.
  colliders_[slot].collider = &c;
  int layer = c.gameObject().layer();
  if (layer < 0 || layer > 31)
    log::warn(Err::LayerOutOfRange, "Collider on '{}': layer {} is not in 0 to 31; physics treats it as layer 0", c.gameObject().name(),
              layer);
  attach(slot, nearestBody(c));
  refreshShape(slot);
  shapesVersion_ = 0;  // code often sets a new collider's size just after enabling it
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.link_.world != this) return;
  uint32_t slot = static_cast<uint32_t>(c.link_.slot);
  triggers_.forget(slot);
  // A collider that later takes this slot must not inherit these impulses.
  impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                 [slot](const CachedImpulse& i) {
                                   // A pair key holds one slot in its high 32 bits and the other
                                   // in its low 32, so both halves are compared. remove_if keeps
                                   // the rest in order, which the binary search in
                                   // warmStartFromLastStep depends on.
                                   return uint32_t(i.pair >> 32) == slot || uint32_t(i.pair) == slot;
                                 }),
                  impulses_.end());
  // A trigger holds nothing up, so its removal wakes nobody. The flag and boxes used here are
  // those of the last refresh.
  if (!colliders_[slot].trigger) {
    // Bodies asleep on this collider would hang in the air: wake those that touch it.
    Aabb near = boxes_[slot].expanded(0.01f);
    for (uint32_t s = 0; s < colliders_.size(); ++s) {
      const ColliderSlot& o = colliders_[s];
      if (s == slot || !used(s) || o.body < 0) continue;
      Rigidbody& rb = *bodies_[o.body].body;
      if (rb.isSleeping() && boxes_[s].overlaps(near)) rb.wakeUp();
    }
  }
  // Cleared before the slot is released, so the loops that test used() pass over it until join
  // hands it out again.
  colliders_[slot] = ColliderSlot{};
  colliderIds_.release(slot);
  c.link_.world = nullptr;
  c.link_.slot = -1;
  c.link_.body = nullptr;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.link_.world) return;
  const uint32_t slot = join(this, b.link_, bodyIds_, bodies_, solverBodies_);
  bodies_[slot].body = &b;
  // Without a remembered pose, the first step takes the current one as the start. Otherwise a
  // kinematic body switched on again would push with all the distance it covered while it was off.
  b.state_.havePose = false;
  // Colliders below this object may have been static or tied to a body further up; this one may
  // now be the nearest.
  reattachSubtree(b.transform());
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.link_.world != this) return;
  int32_t slot = b.link_.slot;
  // The link is cleared before the colliders are attached again: nearestBody skips a body whose
  // link is not to this world, and would otherwise pick this one once more.
  b.link_.world = nullptr;
  b.link_.slot = -1;
  bodies_[slot] = BodySlot{};
  bodyIds_.release(static_cast<uint32_t>(slot));
  // Its colliders move with the next body up the hierarchy, or become static.
  for (uint32_t s = 0; s < colliders_.size(); ++s)
    if (used(s) && colliders_[s].body == slot) attach(s, nearestBody(*colliders_[s].collider));
}

// Searches the object first and then its parents, and takes the first body registered here. Bodies
// that are not registered are passed over, so the search goes on above them.
Rigidbody* PhysicsWorld::nearestBody(const Collider& c) const {
  for (const GameObject* g = &c.gameObject(); g; g = g->parentObject())
    for (const auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->link_.world == this) return rb;
  return nullptr;
}

void PhysicsWorld::attach(uint32_t slot, Rigidbody* body) {
  // The slot index serves the step and the link's pointer serves attachedRigidbody(), so the two
  // must change together. Static is -1, which becomes solver body 0 once one is added.
  colliders_[slot].body = body ? body->link_.slot : -1;
  colliders_[slot].collider->link_.body = body;
}

void PhysicsWorld::reattachSubtree(Transform& root) {
  for (const auto& comp : root.gameObject().components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->link_.world == this)
      attach(static_cast<uint32_t>(c->link_.slot), nearestBody(*c));
  // Descends through nested bodies too. That does no harm, since nearestBody starts from each
  // collider and still finds the closer body first.
  for (size_t i = 0; i < root.childCount(); ++i) reattachSubtree(*root.child(i));
}

void PhysicsWorld::parentChanged(Transform& moved) { reattachSubtree(moved); }

void PhysicsWorld::refreshShape(uint32_t slot) {
  ColliderSlot& s = colliders_[slot];
  const Collider& c = *s.collider;
  s.shape = c.worldShape();
  s.trigger = c.isTrigger;
  int layer = c.gameObject().layer();
  s.layer = layer >= 0 && layer <= 31 ? layer : 0;
  // Sets the tight bounds again, which also undoes the margin findContacts adds to the boxes of
  // active bodies.
  boxes_[slot] = s.shape.bounds();
}

void PhysicsWorld::refreshShapesForQuery() {
  // Queries made while no pose has changed share one refresh.
  if (shapesVersion_ == installedIn().poseVersion()) return;
  refreshAllShapes();
  shapesVersion_ = installedIn().poseVersion();
}

void PhysicsWorld::refreshAllShapes() {
  // Reset first, because the collider chosen last time may have gone, become a trigger or moved to
  // another body.
  for (BodySlot& b : bodies_) b.primaryCollider = -1;
  for (uint32_t s = 0; s < colliders_.size(); ++s) {
    if (!used(s)) continue;
    refreshShape(s);
    const ColliderSlot& c = colliders_[s];
    // The solid collider in the lowest slot stands for the whole body: activate takes the inertia
    // from it alone, however many others the body has.
    if (c.body >= 0 && !c.trigger && bodies_[c.body].primaryCollider < 0) bodies_[c.body].primaryCollider = int32_t(s);
  }
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::simulate(float dt) {
  pending_.clear();  // a step that does not run has no events
  // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
  if (!(dt > 0)) return;
  readBodies(dt);
  // Must run before integrateVelocities, where activate needs the primary colliders and their
  // shapes. Velocities in turn come before findContacts, which widens the boxes by the new speed.
  refreshAllShapes();
  integrateVelocities(dt);
  findContacts(dt);
  warmStartFromLastStep();
  solveContacts(solverBodies_, contacts_, dt, solver);
  keepImpulses();
  integratePositions(dt);
  findTriggers();
  // Every shape is current now: the step read all poses and refreshed what it moved.
  shapesVersion_ = installedIn().poseVersion();
}

// Call this after simulate and before the next simulate, which drops whatever is still queued.
void PhysicsWorld::deliverStepEvents() {
  deliverTriggers();
  pending_.clear();
}

void PhysicsWorld::readBodies(float dt) {
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    BodySlot& bs = bodies_[slot];
    if (!bs.body) continue;
    Rigidbody& rb = *bs.body;
    Rigidbody::State& st = rb.state_;
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    SolverBody& sb = solverBodies_[slot + 1];
    // Starts with inverse mass and inertia of 0. Only activate fills them in, so kinematic and
    // sleeping bodies act as immovable in the solver.
    sb = SolverBody{};
    sb.position = p;
    bs.rotation = q;
    bs.moved = false;
    bs.active = false;
    bs.kinematicVelocity = bs.kinematicAngular = Vec3(0.0f);
    if (rb.isKinematic_) {
      // A kinematic body pushes with the speed at which code moved it since the last step.
      // A jump further than kinematicTeleportDistance is a teleport, not a push.
      Vec3 moved = p - st.lastPosition;
      if (st.havePose && glm::dot(moved, moved) <= kinematicTeleportDistance * kinematicTeleportDistance) {
        // A body moved 0.1 units in a step of 0.02 s pushes at 5 units per second.
        bs.kinematicVelocity = moved / dt;
        Quat d = q * glm::inverse(st.lastRotation);
        // q and -q are the same rotation; the one with w >= 0 gives the shorter way round.
        if (d.w < 0) d = -d;
        Vec3 v(d.x, d.y, d.z);
        float s = glm::length(v);
        // The vector part has length sin(angle / 2) and w is its cosine. For a quarter turn both
        // are 0.707, so atan2 gives 0.785, doubled 1.571 rad, and over 0.02 s about 78.5 rad/s.
        if (s > 1e-7f) bs.kinematicAngular = v / s * (2.0f * std::atan2(s, d.w) / dt);
      }
      st.lastPosition = p;
      st.lastRotation = q;
      st.havePose = true;
      sb.velocity = sb.startVelocity = bs.kinematicVelocity;
      sb.angularVelocity = sb.startAngular = bs.kinematicAngular;
      continue;
    }
    // An exact comparison works because integratePositions stores the pose as the transform
    // returned it, not as it was computed.
    if (st.havePose && (p != st.lastPosition || q != st.lastRotation)) rb.wakeUp();  // code moved it
    bs.active = !st.sleeping;
    sb.velocity = sb.startVelocity = st.velocity;
    sb.angularVelocity = sb.startAngular = st.angularVelocity;
  }
}

// Gives a body its mass in the solver. integrateVelocities calls it for awake bodies and
// findContacts for sleepers that are struck. A struck sleeper has missed this step's gravity and
// forces, so it enters with the velocity it had stored.
void PhysicsWorld::activate(int32_t slot) {
  BodySlot& bs = bodies_[slot];
  Rigidbody& rb = *bs.body;
  SolverBody& sb = solverBodies_[slot + 1];
  if (rb.state_.sleeping) rb.wakeUp();
  bs.active = true;
  // Relies on mass_ being above zero.
  sb.invMass = 1.0f / rb.mass_;
  const WorldShape* shape = bs.primaryCollider >= 0 ? &colliders_[bs.primaryCollider].shape : nullptr;
  // A zero matrix makes the turn terms of each solver row zero, so contacts cannot rotate the
  // body.
  sb.invInertia = rb.freezeRotation_ ? Mat3(0.0f) : inverseInertia(shape, rb.mass_);
}

void PhysicsWorld::integrateVelocities(float dt) {
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    BodySlot& bs = bodies_[slot];
    if (!bs.body) continue;
    Rigidbody& rb = *bs.body;
    Rigidbody::State& st = rb.state_;
    if (bs.active) {
      activate(int32_t(slot));
      SolverBody& sb = solverBodies_[slot + 1];
      // Force is divided by mass while acceleration and gravity are not: a force of 10 on mass 2
      // adds 5 units per second squared.
      Vec3 accel = st.force / rb.mass_ + st.acceleration + (rb.useGravity_ ? gravity : Vec3(0.0f));
      // Drag 2 over 0.02 s keeps 0.96 of the velocity. The clamp stops the body when drag * dt
      // exceeds 1, where the factor would otherwise turn negative and reverse it.
      sb.velocity = (st.velocity + accel * dt) * std::max(0.0f, 1.0f - rb.drag_ * dt);
      // The angular impulse acts at once and is not scaled by dt, unlike the torque and the
      // angular acceleration.
      Vec3 w = st.angularVelocity + sb.invInertia * st.angularImpulse +
               (sb.invInertia * st.torque + st.angularAcceleration) * dt;
      sb.angularVelocity = rb.freezeRotation_ ? Vec3(0.0f) : w * std::max(0.0f, 1.0f - rb.angularDrag_ * dt);
    }
    // Emptied for sleeping and kinematic bodies as well, or forces given to them would pile up and
    // act all at once later.
    st.force = st.acceleration = st.torque = st.angularAcceleration = st.angularImpulse = Vec3(0.0f);
  }
}

// Pairs of colliders of one body (both static, or parts of one body) give neither contacts
// nor trigger events, so the broad phase leaves them out.
void PhysicsWorld::findPairs() {
  pairs_.clear();
  bodyOf_.resize(colliders_.size());
  // Static colliders share the value -1 and so count as parts of one body.
  for (uint32_t s = 0; s < colliders_.size(); ++s) bodyOf_[s] = colliders_[s].body;
  broad_.findPairs(boxes_, colliderIds_.liveFlags(), pairs_, bodyOf_);
}

void PhysicsWorld::findContacts(float dt) {
  contacts_.clear();
  // A moving body reaches as far as it may travel this step; its boxes grow to match.
  for (uint32_t s = 0; s < colliders_.size(); ++s) {
    ColliderSlot& c = colliders_[s];
    c.margin = 0;
    if (!used(s) || c.trigger || c.body < 0 || !bodies_[c.body].active) continue;
    // At 10 units per second and dt 0.02 the default margin is 0.004 + 0.2 = 0.204. Only the
    // linear velocity counts. Sleeping, kinematic and static colliders keep a margin of 0.
    c.margin = solver.predictiveDistance + glm::length(solverBodies_[c.body + 1].velocity) * dt;
    boxes_[s] = boxes_[s].expanded(c.margin);
  }
  findPairs();
  auto dynamicBody = [&](int32_t b) { return b >= 0 && bodies_[b].body->dynamic(); };
  // A sleeping body wakes when something that is really moving touches it; a body merely
  // resting on it leans on it as on the ground.
  auto pushes = [&](int32_t b) {
    if (b < 0) return false;
    const BodySlot& o = bodies_[b];
    if (!o.body->dynamic())
      return glm::length(o.kinematicVelocity) > sleepSpeed || glm::length(o.kinematicAngular) > sleepAngularSpeed;
    // integratePositions raises restTime in each slow step, so a body that has begun to settle
    // does not keep waking its neighbours.
    return o.active && o.body->state_.restTime == 0;
  };
  ContactPoint points[kMaxContactPoints];
  for (const BroadPair& p : pairs_) {
    const ColliderSlot& A = colliders_[p.a];
    const ColliderSlot& B = colliders_[p.b];
    if (A.trigger || B.trigger || A.body == B.body) continue;
    bool dynA = dynamicBody(A.body), dynB = dynamicBody(B.body);
    if (!dynA && !dynB) continue;
    if (!layersCollide(A.layer, B.layer)) continue;
    // Waking comes before the test below, so that a sleeper struck in this pair gets its contacts
    // in the same step. activate changes no collider entry, so A and B stay valid.
    if (dynA && !bodies_[A.body].active && pushes(B.body)) activate(A.body);
    if (dynB && !bodies_[B.body].active && pushes(A.body)) activate(B.body);
    if (!(dynA && bodies_[A.body].active) && !(dynB && bodies_[B.body].active)) continue;
    // The margins add up because both bodies may be closing the gap. Contacts found across a gap
    // have a negative depth.
    int n = collide(A.shape, B.shape, points, A.margin + B.margin);
    if (n == 0) continue;
    const PhysicsMaterial& ma = A.collider->material ? *A.collider->material : defaultMaterial;
    const PhysicsMaterial& mb = B.collider->material ? *B.collider->material : defaultMaterial;
    for (int i = 0; i < n; ++i) {
      SolverContact c;
      // Slots 3 and 7 give (3 << 32) | 7. The two halves are not interchangeable: the same pair
      // named the other way round has a different key.
      c.pair = (uint64_t(p.a) << 32) | p.b;
      // Body slot 4 becomes solver body 5, and a static collider's -1 becomes 0.
      c.a = uint32_t(A.body + 1);
      c.b = uint32_t(B.body + 1);
      c.point = points[i].point;
      c.normal = points[i].normal;
      c.depth = points[i].depth;
      // Frictions of 0.6 and 0.2 give 0.4; bounciness of 0 and 0.8 gives 0.8.
      c.friction = 0.5f * (ma.friction + mb.friction);
      c.bounciness = std::max(ma.bounciness, mb.bounciness);
      contacts_.push_back(c);
    }
  }
}

void PhysicsWorld::warmStartFromLastStep() {
  // A contact is the same as last step's when the same two colliders touch at nearly the
  // same point; resting contacts barely move between steps.
  const float near2 = 0.01f * 0.01f;
  auto byPair = [](const CachedImpulse& c, uint64_t pair) { return c.pair < pair; };
  for (SolverContact& c : contacts_) {
    // Needs impulses_ sorted by pair, as keepImpulses leaves it; the search lands on the pair's
    // first entry and the loop below walks the rest.
    auto it = std::lower_bound(impulses_.begin(), impulses_.end(), c.pair, byPair);
    const CachedImpulse* best = nullptr;
    // Starting at the limit means only points closer than 0.01 units qualify. A contact without a
    // match keeps its default impulses of 0.
    float bestD2 = near2;
    for (; it != impulses_.end() && it->pair == c.pair; ++it) {
      Vec3 d = it->point - c.point;
      float d2 = glm::dot(d, d);
      if (d2 < bestD2) {
        bestD2 = d2;
        best = &*it;
      }
    }
    if (best) {
      c.normalImpulse = best->normal;
      c.tangentImpulse1 = best->tangent1;
      c.tangentImpulse2 = best->tangent2;
    }
  }
}

void PhysicsWorld::keepImpulses() {
  impulses_.clear();
  for (uint32_t i = 0; i < contacts_.size(); ++i) {
    const SolverContact& c = contacts_[i];
    impulses_.push_back({c.pair, i, c.point, c.normalImpulse, c.tangentImpulse1, c.tangentImpulse2});
  }
  // Breaking ties by contact index leaves no two entries equal, so the result is the same each
  // time although std::sort is not stable.
  std::sort(impulses_.begin(), impulses_.end(), [](const CachedImpulse& x, const CachedImpulse& y) {
    return x.pair < y.pair || (x.pair == y.pair && x.order < y.order);
  });
}

void PhysicsWorld::integratePositions(float dt) {
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    BodySlot& bs = bodies_[slot];
    if (!bs.body || !bs.active) continue;
    Rigidbody& rb = *bs.body;
    Rigidbody::State& st = rb.state_;
    const SolverBody& sb = solverBodies_[slot + 1];
    // The push velocity moves the body out of penetration for this step only. It is left out of
    // the velocity stored below, so the correction adds no speed.
    Vec3 p = sb.position + (sb.velocity + sb.pushVelocity) * dt;
    Quat q = bs.rotation;
    Vec3 w = sb.angularVelocity + sb.pushAngular;
    // One Euler step of the rotation, normalised because the sum is no longer of unit length. From
    // the identity, w = (0, 2, 0) and dt 0.02 give (w 1, y 0.02), a turn of about 0.04 rad.
    if (glm::dot(w, w) > 0) q = glm::normalize(q + Quat(0, w.x, w.y, w.z) * q * (0.5f * dt));
    st.velocity = sb.velocity;
    st.angularVelocity = sb.angularVelocity;
    if (!finite(p) || !finite(st.velocity)) {
      log::error(Err::BodyLeftNumbers, "Rigidbody on '{}' left the range of numbers; it is stopped where it was", rb.gameObject().name());
      // Falls back to the pose read at the start of the step, so that no NaN or infinite position
      // reaches the transform.
      p = sb.position;
      q = bs.rotation;
      st.velocity = st.angularVelocity = Vec3(0.0f);
    }
    bool slow = glm::dot(st.velocity, st.velocity) < sleepSpeed * sleepSpeed &&
                glm::dot(st.angularVelocity, st.angularVelocity) < sleepAngularSpeed * sleepAngularSpeed;
    if (sleepingAllowed && slow) {
      st.restTime += dt;
      // The body is still active for the rest of this step, so its pose is written below even when
      // it is put to sleep here.
      if (st.restTime >= sleepDelay) rb.sleep();
    } else {
      // One step above either limit starts the count again.
      st.restTime = 0;
    }
    Transform& t = rb.transform();
    t.setPosition(p);
    t.setRotation(q);
    // Remember what the transform reads back, so that only a write by code looks like a move.
    st.lastPosition = t.position();
    st.lastRotation = t.rotation();
    st.havePose = true;
    // Tells findTriggers to refresh this body's shapes. Widened boxes belong to active bodies,
    // which all pass through here, so none stays widened.
    bs.moved = true;
  }
}

void PhysicsWorld::findTriggers() {
  for (uint32_t s = 0; s < colliders_.size(); ++s)
    if (used(s) && colliders_[s].body >= 0 && bodies_[colliders_[s].body].moved) refreshShape(s);
  // The pairs from findContacts came from widened boxes at the old poses, so they are searched
  // again at the new ones.
  findPairs();
  triggers_.beginStep();
  for (const BroadPair& p : pairs_) {
    const ColliderSlot& A = colliders_[p.a];
    const ColliderSlot& B = colliders_[p.b];
    if (!A.trigger && !B.trigger) continue;
    if (A.body == B.body) continue;  // both static, or parts of one body
    if (!layersCollide(A.layer, B.layer)) continue;
    if (overlaps(A.shape, B.shape)) triggers_.add(p.a, p.b);
  }
  changes_.clear();
  triggers_.endStep(changes_);
  // Changes name slots, which another collider could take before delivery, so the events refer to
  // the colliders themselves.
  pending_.clear();
  for (const TriggerPairs::Change& ch : changes_)
    pending_.push_back({ch.phase, colliders_[ch.a].collider, colliders_[ch.b].collider});
}

void PhysicsWorld::deliverTriggers() {
  // pending_ is not touched by callbacks; each event re-checks that both colliders are
  // still in the world, since an earlier callback may have switched one off.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const PendingEvent e = pending_[i];
    auto live = [&] {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      return a && b && a->registered() && b->registered();
    };
    if (!live()) continue;
    dispatch(e.phase, *e.a.get(), *e.b.get());
    // Checked again because the first side's callbacks may have disabled or destroyed either
    // collider before the other side is told.
    if (!live()) continue;
    dispatch(e.phase, *e.b.get(), *e.a.get());
  }
}

// Tells the components of the collider's own object, then those of its body's object if that is a
// different one, so a script beside the body hears of overlaps on child colliders.
void PhysicsWorld::dispatch(TriggerPhase phase, Collider& self, Collider& other) {
  Handle<Collider> selfH(&self), otherH(&other);
  Handle<GameObject> targets[2] = {&self.gameObject(), nullptr};
  Rigidbody* rb = self.attachedRigidbody();
  if (rb && &rb->gameObject() != &self.gameObject()) targets[1] = &rb->gameObject();
  for (const Handle<GameObject>& target : targets) {
    // Goes by index and looks everything up afresh each round, since a callback may add or remove
    // components, which would invalidate an iterator, or destroy the objects involved.
    for (size_t i = 0;; ++i) {
      GameObject* go = target.get();
      Collider* s = selfH.get();
      Collider* o = otherH.get();
      if (!go || !s || !o || !s->registered() || !o->registered()) break;
      if (i >= go->components().size()) break;
      go->engine().sendTrigger(*go->components()[i], phase, *o);
    }
  }
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::queryable(uint32_t slot, LayerMask mask, bool includeTriggers) const {
  const ColliderSlot& s = colliders_[slot];
  // Uses the layer stored by refreshShape, so a collider whose layer is out of range is found by
  // masks that contain layer 0.
  return used(slot) && mask.contains(s.layer) && (includeTriggers || !s.trigger);
}

namespace {
bool validRay(const Ray& ray, float maxDistance, Ray& out) {
  float len = glm::length(ray.direction);
  // The length test is negated so that NaN fails it too. An infinite maxDistance is accepted, and
  // a negative one is left to the callers, which return no hits without logging.
  if (!finite(ray.origin) || !finite(ray.direction) || !(len > 1e-12f) || std::isnan(maxDistance)) {
    log::error(Err::RayRefused, "Ray cast refused: origin ({}, {}, {}), direction ({}, {}, {}), length {}; nothing is hit",
               ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z,
               maxDistance);
    return false;
  }
  out.origin = ray.origin;
  // With a unit direction, distances are in world units whatever length the caller passed: (0, 0,
  // 5) becomes (0, 0, 1).
  out.direction = ray.direction / len;
  return true;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                bool includeTriggers) {
  Ray r;
  if (!validRay(ray, maxDistance, r) || maxDistance < 0) return std::nullopt;
  refreshAllShapes();
  std::optional<RaycastHit> best;
  float limit = maxDistance;
  for (uint32_t s = 0; s < colliders_.size(); ++s) {
    if (!queryable(s, mask, includeTriggers)) continue;
    RayShapeHit h;
    // Strictly nearer only: the lower slot wins a tie, whatever the memory layout.
    if (!rayShape(r, limit, colliders_[s].shape, h) || (best && h.distance >= best->distance)) continue;
    best = RaycastHit{r.at(h.distance), h.normal, h.distance, colliders_[s].collider};
    // Shortens the ray to the best hit so far, so shapes further away can be turned down by the
    // ray test itself.
    limit = h.distance;
  }
  return best;
}

void PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& out,
                              bool includeTriggers) {
  // Cleared before validation, so a refused ray leaves an empty list and not the caller's old
  // hits.
  out.clear();
  Ray r;
  if (!validRay(ray, maxDistance, r) || maxDistance < 0) return;
  refreshShapesForQuery();
  for (uint32_t s = 0; s < colliders_.size(); ++s) {
    if (!queryable(s, mask, includeTriggers)) continue;
    RayShapeHit h;
    if (!rayShape(r, maxDistance, colliders_[s].shape, h)) continue;
    // Insertion keeps slot order among equal distances (std::stable_sort might allocate).
    RaycastHit hit{r.at(h.distance), h.normal, h.distance, colliders_[s].collider};
    size_t at = out.size();
    out.push_back(hit);
    // Shifts only strictly farther hits. With 2 and 5 in the list, a hit at 3 moves the 5 up and
    // lands at index 1.
    while (at > 0 && out[at - 1].distance > hit.distance) {
      out[at] = out[at - 1];
      --at;
    }
    out[at] = hit;
  }
}

size_t PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                                   bool includeTriggers) {
  out.clear();
  // The negated comparison catches a NaN radius and the isfinite test an infinite one.
  if (!finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    log::error(Err::OverlapRefused, "overlapSphere refused: centre ({}, {}, {}), radius {}; nothing is found", center.x, center.y,
               center.z, radius);
    return 0;
  }
  refreshShapesForQuery();
  WorldShape probe = WorldShape::sphere(center, radius);
  Aabb box = probe.bounds();
  for (uint32_t s = 0; s < colliders_.size(); ++s) {
    // The box test spares most distant shapes the exact one. Results come in slot order, not by
    // distance.
    if (!queryable(s, mask, includeTriggers) || !boxes_[s].overlaps(box)) continue;
    if (overlaps(probe, colliders_[s].shape)) out.push_back(colliders_[s].collider);
  }
  return out.size();
}

}  // namespace pl
