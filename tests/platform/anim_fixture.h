#pragma once
// Shared scene for the animation tests: an engine with an animation system, a character-like
// state machine, and a behaviour that records the clip events reaching its body.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace animtest {

struct EventRecorder : pl::Behaviour {
  std::vector<std::string> heard;
  bool handles = true;
  std::function<void(std::string_view)> then;  // runs after recording
  bool onAnimationEvent(std::string_view name) override {
    heard.emplace_back(name);
    if (then) then(name);
    return handles;
  }
};

inline std::shared_ptr<pl::AnimClip> clip(std::string name, float length, bool loop, std::string kind = {}) {
  return std::make_shared<pl::AnimClip>(std::move(name), length, loop, std::move(kind));
}

// A character state machine shaped like the game's: "Phase", "Idle", "Strafe" and "Base".
inline std::shared_ptr<pl::AnimatorAsset> characterAsset() {
  using C = pl::AnimCondition;
  auto a = std::make_shared<pl::AnimatorAsset>("Character");
  a->addInteger("Phase", 0);
  a->addInteger("Idle", 0);
  a->addInteger("Strafe", 0);
  a->addBool("Base", false);
  a->addState("Idle", clip("idle", 1.0f, true, "idle"));
  a->addState("KickIdle", clip("kick_idle", 1.0f, true, "idle"));
  auto pass = clip("pass", 1.0f, false, "pass");
  pass->addEvent(0.5f, "KickIt");
  a->addState("Pass", pass);
  a->addState("Run", clip("run", 0.5f, true, "run"));
  a->addState("Tackle", clip("tackle", 0.8f, false, "tackle"));
  a->addState("BaseHit", clip("base_hit", 0.8f, false));
  a->addState("StrafeLeft", clip("strafe_left", 0.6f, true, "strafe_left"));
  a->addState("HeadShake", clip("headshake", 0.7f, false, "headshake"));
  using T = pl::AnimTransition;
  a->addTransition(T::anyState("Pass").when("Phase", 1));
  a->addTransition(T::anyState("Run").when("Phase", 4));
  // Order matters: with Phase 5 and Base both set, the tackle wins over the base-only rule below.
  a->addTransition(T::anyState("Tackle").when("Phase", 5).when(C::isTrue("Base")));
  a->addTransition(T::anyState("BaseHit").when(C::isTrue("Base")));
  a->addTransition(T::anyState("KickIdle").when("Phase", -1).when("Idle", 1));
  a->addTransition(T::anyState("StrafeLeft").when("Strafe", 1));
  a->addTransition(T::anyState("HeadShake").when(C::greater("Phase", 9)));
  a->addTransition(T::anyState("Idle").when("Phase", 0).when("Idle", 0).when("Strafe", 0));
  return a;
}

class AnimScene : public ::testing::Test {
 protected:
  AnimScene() {
    pl::log::setConsole(false);
    pl::log::clearLines();
    engine.addSystem<pl::AnimationSystem>();
  }

  struct Body {
    pl::GameObject* go;
    pl::Animator* anim;
    EventRecorder* rec;
  };
  Body makeBody(std::string name = "Body", std::shared_ptr<const pl::AnimatorAsset> asset = characterAsset()) {
    pl::GameObject& go = engine.createObject(std::move(name));
    auto& anim = go.addComponent<pl::Animator>(std::move(asset));
    auto& rec = go.addComponent<EventRecorder>();
    return {&go, &anim, &rec};
  }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  pl::AnimationSystem& system() { return *engine.system<pl::AnimationSystem>(); }

  pl::Engine engine;
};

}  // namespace animtest
