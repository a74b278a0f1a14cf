#pragma once
// Game time. Frame time is scaled; in per-step code (and sequences resumed after a physics
// step) the delta reads the fixed step.
#include <cstdint>

namespace pl {

struct Time {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a frame adds at most this much unscaled time

  double time = 0;           // scaled seconds since the engine started
  double unscaledTime = 0;
  double fixedTime = 0;      // scaled time of the last physics step
  float frameDeltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  uint64_t frameCount = 0;
  uint64_t physicsSteps = 0;  // simulations run so far
  bool inFixedStep = false;

  float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDeltaTime; }
};

}  // namespace pl
