#pragma once
// Runs every live animator in the animation phase: picks states from parameters, advances
// clips, fires clip events on the body's behaviours and applies root motion.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace pl {

class Animator;
class AnimClip;

class AnimationSystem final : public EngineSystem {
 public:
  AnimationSystem();

  void animate(float dt) override;
  size_t animatorCount() const;  // live animators, including those joining next pass

  // Cycles of a looping clip whose events fire in one update; a longer jump skips the oldest.
  static constexpr int kMaxCyclesPerUpdate = 64;

 private:
  friend class Animator;
  void add(Animator* animator);
  void remove(Animator* animator);
  void step(Animator& a, float dt);
  // Returns false when the animator stopped being the one this update began with.
  bool fireEvents(Animator& a, const AnimClip& clip, double from, double to, bool includeStart);
  bool dispatch(Animator& a, const AnimClip& clip, std::string_view event);
  void applyRootMotion(Animator& a, const AnimClip& clip, double from, double to);

  std::vector<Animator*> animators_;  // null marks one that left during the walk
  std::vector<Animator*> joining_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace pl
