#pragma once
// How long each phase of a frame took, as the engine measures it (Engine::profile()), and a
// summary over a run that passline and passline-sim print with --profile. The times are real
// time from a steady clock; they are read, never acted on, so the game stays deterministic.
#include <chrono>
#include <string>

namespace pl {

// One frame, in milliseconds, by phase of the frame loop (see Engine).
struct FrameProfile {
  double fixedSteps = 0;  // per-step updates of behaviours and sequences waiting for a step
  double physics = 0;     // systems simulating the steps (the physics world)
  double callbacks = 0;   // the steps' events handed to the game (trigger callbacks)
  double update = 0;      // start hooks, input, per-frame updates, sequences waiting for frames
  double tweens = 0;      // systems after the updates (the tweens)
  double animation = 0;   // state machines, clips, clip events, root motion
  double lateUpdate = 0;  // late updates (the camera follow)
  double renderData = 0;  // visibility, and the end of the frame (UI layout, scene loads)
  double destroy = 0;     // deferred destruction
  double total = 0;       // the whole frame
  int steps = 0;          // physics steps in the frame
};

// Frames added one by one; per phase the mean and the slowest frame.
class ProfileSummary {
 public:
  void add(const FrameProfile& frame);
  long frames() const { return frames_; }
  const FrameProfile& slowest() const { return slowest_; }  // per phase, its slowest frame
  FrameProfile mean() const;
  std::string report() const;  // a table of the phases, for a person to read

 private:
  FrameProfile sum_, slowest_;
  long frames_ = 0;
};

// Times consecutive phases: each lap adds the time since the last one to a field.
class PhaseTimer {
 public:
  PhaseTimer() : start_(Clock::now()), mark_(start_) {}
  void lap(double& intoMs) {
    const Clock::time_point now = Clock::now();
    intoMs += std::chrono::duration<double, std::milli>(now - mark_).count();
    mark_ = now;
  }
  double totalMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_, mark_;
};

}  // namespace pl
