#pragma once
// A bare engine with the tween system, and helpers to run it by whole frames of a time step
// that adds up exactly in binary (1/8 s), so that loop ends land on known frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace pl::test {

inline constexpr float kStep = 0.125f;

// Rotations compared as rotations, not as Euler triples (read-back angles are not unique).
inline float turnBetween(const Vec3& eulerA, const Vec3& eulerB) {
  return angleBetween(eulerToQuat(eulerA), eulerToQuat(eulerB));
}

class TweenScene : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
  }

  GameObject& object(const std::string& name = "Target", Vec3 at = Vec3(0)) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(at);
    return g;
  }
  // Advances whole frames of `step` until `seconds` of game time have passed.
  void run(float seconds, float step = kStep) {
    int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) engine.frame(step);
  }

  Engine engine;
  TweenManager& tweens = engine.addSystem<TweenManager>();
};

}  // namespace pl::test
