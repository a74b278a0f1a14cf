#pragma once
// A small physics scene for the physics tests: an engine with a physics world, helpers that
// build posed colliders and bodies, and a behaviour that writes down its trigger callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace pl::test {

enum class Body { None, Kinematic, Dynamic };

// Writes "<own object> enter <other object>" (or stay, exit) to a shared list.
class TriggerRecorder : public Behaviour {
 public:
  explicit TriggerRecorder(std::vector<std::string>* out) : out_(out) {}
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }

 private:
  void note(const char* what, Collider& other) {
    out_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  std::vector<std::string>* out_;
};

struct PhysicsScene {
  Engine engine;
  PhysicsWorld& world;
  std::vector<std::string> events;

  PhysicsScene() : world(engine.addSystem<PhysicsWorld>()) { log::setConsole(false); }

  GameObject& object(const std::string& name, const Vec3& pos, Body body) {
    GameObject& go = engine.createObject(name);
    go.transform().setPosition(pos);
    if (body != Body::None) go.addComponent<Rigidbody>().setKinematic(body == Body::Kinematic);
    return go;
  }
  SphereCollider& sphere(const std::string& name, const Vec3& pos, float radius, Body body = Body::None,
                         bool trigger = false) {
    GameObject& go = object(name, pos, body);
    auto& c = go.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& box(const std::string& name, const Vec3& pos, const Vec3& size, Body body = Body::None,
                   bool trigger = false) {
    GameObject& go = object(name, pos, body);
    auto& c = go.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  CapsuleCollider& capsule(const std::string& name, const Vec3& pos, float radius, float height, int direction,
                           Body body = Body::None, bool trigger = false) {
    GameObject& go = object(name, pos, body);
    auto& c = go.addComponent<CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.direction = direction;
    c.isTrigger = trigger;
    return c;
  }
  TriggerRecorder& record(GameObject& go) { return go.addComponent<TriggerRecorder>(&events); }

  // One frame of exactly one physics step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }
  // The recorded events since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

}  // namespace pl::test
