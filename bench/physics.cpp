// Cost of one physics step in a busy arena: 60 dynamic bodies (spheres, boxes, capsules)
// churned by a kinematic paddle, 20 trigger volumes that the bodies keep entering and
// leaving, walls and a floor. Prints microseconds per step and heap allocations per step
// once warm, with sleeping off (everything moves: the worst case) and on (the pile
// settles). Target: under 100 us per step and no allocations.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include "allocation_counter.h"


namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;

// Counts what a game behaviour on a trigger volume would hear.
struct Counter : pl::Behaviour {
  long enters = 0, stays = 0, exits = 0;
  void onTriggerEnter(pl::Collider&) override { ++enters; }
  void onTriggerStay(pl::Collider&) override { ++stays; }
  void onTriggerExit(pl::Collider&) override { ++exits; }
};

struct Arena {
  pl::Engine engine{7};
  pl::PhysicsWorld& world = engine.addSystem<pl::PhysicsWorld>();
  pl::Transform* paddle = nullptr;
  std::vector<Counter*> counters;
  float angle = 0;

  pl::GameObject& object(const std::string& name, pl::Vec3 pos) {
    pl::GameObject& go = engine.createObject(name);
    go.transform().setPosition(pos);
    return go;
  }
  void wall(pl::Vec3 pos, pl::Vec3 size) { object("Wall", pos).addComponent<pl::BoxCollider>().size = size; }

  explicit Arena(bool sleeping) {
    world.sleepingAllowed = sleeping;
    pl::Random& rng = engine.random();
    wall({0, -0.5f, 0}, {6, 1, 6});
    wall({-3, 0.5f, 0}, {0.2f, 1, 6});
    wall({3, 0.5f, 0}, {0.2f, 1, 6});
    wall({0, 0.5f, -3}, {6, 1, 0.2f});
    wall({0, 0.5f, 3}, {6, 1, 0.2f});
    auto bouncy = std::make_shared<pl::PhysicsMaterial>(pl::PhysicsMaterial{0.4f, 0.5f});
    for (int i = 0; i < 60; ++i) {
      pl::Vec3 p((i % 8) * 0.6f - 2.1f, 0.3f + (i / 16) * 0.4f, ((i / 8) % 2 ? 1.0f : -1.0f) * rng.range(0.3f, 2.4f));
      pl::GameObject& go = object("Body", p);
      pl::Collider* c;
      if (i % 3 == 0) {
        auto& b = go.addComponent<pl::BoxCollider>();
        b.size = {0.2f, 0.15f, 0.25f};
        c = &b;
      } else if (i % 3 == 1) {
        auto& s = go.addComponent<pl::SphereCollider>();
        s.radius = 0.1f;
        c = &s;
      } else {
        auto& k = go.addComponent<pl::CapsuleCollider>();
        k.radius = 0.07f;
        k.height = 0.35f;
        k.direction = 0;
        c = &k;
      }
      c->material = bouncy;
      auto& rb = go.addComponent<pl::Rigidbody>();
      rb.setVelocity({rng.range(-1.0f, 1.0f), 0, rng.range(-1.0f, 1.0f)});
    }
    for (int i = 0; i < 20; ++i) {
      pl::GameObject& go = object("Volume", {(i % 5) * 1.2f - 2.4f, 0.15f, (i / 5) * 1.3f - 1.95f});
      auto& v = go.addComponent<pl::BoxCollider>();
      v.size = {0.5f, 0.3f, 0.5f};
      v.isTrigger = true;
      counters.push_back(&go.addComponent<Counter>());
    }
    pl::GameObject& p = object("Paddle", {0, 0.2f, 0});
    p.addComponent<pl::BoxCollider>().size = {4.5f, 0.4f, 0.15f};
    p.addComponent<pl::Rigidbody>().setKinematic(true);
    paddle = &p.transform();
  }

  void step() {
    angle += 90.0f * kDt;  // a quarter turn per second sweeps the whole floor
    paddle->setEulerAngles({0, angle, 0});
    world.simulate(kDt);
  }
  long events() const {
    long n = 0;
    for (Counter* c : counters) n += c->enters + c->stays + c->exits;
    return n;
  }
};

void run(bool sleeping) {
  Arena arena(sleeping);
  for (int i = 0; i < 300; ++i) arena.step();  // warm: tables grown, the pile formed
  // Batches, so that a burst of load on a shared machine spoils one batch, not the figure.
  const int batches = 15, perBatch = 200, steps = batches * perBatch;
  std::vector<double> batchUs;
  batchUs.reserve(batches);
  long eventsBefore = arena.events();
  size_t contacts = 0, pairs = 0;
  long allocBefore = g_allocations;
  for (int b = 0; b < batches; ++b) {
    auto t0 = Clock::now();
    for (int i = 0; i < perBatch; ++i) {
      arena.step();
      contacts += arena.world.contactCount();
      pairs += arena.world.triggerPairCount();
    }
    batchUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / perBatch);
  }
  long allocs = g_allocations - allocBefore;
  std::sort(batchUs.begin(), batchUs.end());
  double median = batchUs[batches / 2], best = batchUs.front();
  std::printf("physics step, sleeping %-3s: median %6.1f us/step (best %6.1f)  %.3f allocations/step  "
              "(%zu bodies, %zu colliders; per step %.0f contacts, %.1f trigger pairs, %.1f trigger callbacks)\n",
              sleeping ? "on" : "off", median, best, double(allocs) / steps, arena.world.bodyCount(),
              arena.world.colliderCount(), double(contacts) / steps, double(pairs) / steps,
              double(arena.events() - eventsBefore) / steps);
  std::printf("  target < 100 us/step and 0 allocations: %s\n", median < 100 && allocs == 0 ? "met" : "MISSED");
}

}  // namespace

int main() {
  pl::log::setConsole(false);
  run(false);
  run(true);
  return 0;
}
