/*
 * Builds a state machine from named parts and picks the next state from it. Parameters and states
 * come first, because adding a transition turns its names into indexes and drops it if one is
 * unknown. The resulting rules are kept in the order they were added, and that order is their
 * priority when chooseNext runs. Ids are positions in the lists, and nothing here removes an
 * entry, so they stay valid.
 */
#include "platform/anim/animator_asset.h"

#include <cmath>

#include "platform/core/log.h"

namespace pl {

int AnimatorAsset::addParameter(std::string name, AnimParamType type, int defaultValue) {
  if (parameterId(name) >= 0) {
    log::error(Err::AnimParamTwice,
               "Animator '{}': parameter '{}' is declared twice; the second is ignored", name_, name);
    return -1;
  }
  parameters_.push_back({std::move(name), type, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorAsset::addInteger(std::string name, int defaultValue) {
  return addParameter(std::move(name), AnimParamType::Int, defaultValue);
}

int AnimatorAsset::addBool(std::string name, bool defaultValue) {
  // A bool is stored as 0 or 1, so conditions compare both types as integers.
  return addParameter(std::move(name), AnimParamType::Bool, defaultValue ? 1 : 0);
}

int AnimatorAsset::addState(std::string name, std::shared_ptr<const AnimClip> clip, float speed) {
  if (stateId(name) >= 0) {
    log::error(Err::AnimStateTwice, "Animator '{}': state '{}' is declared twice; the second is ignored", name_, name);
    return -1;
  }
  // Speed 0 is accepted and holds the state at its start; negative or non-finite speeds are
  // replaced.
  if (!std::isfinite(speed) || speed < 0) {
    log::error(Err::AnimStateBadSpeed,
               "Animator '{}': state '{}' has speed {}; a state plays forwards, so it uses 1", name_, name, speed);
    speed = 1;
  }
  states_.push_back({std::move(name), std::move(clip), speed});
  // The first state added serves as the default until setDefaultState names another.
  if (defaultState_ < 0) defaultState_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

void AnimatorAsset::setDefaultState(std::string_view name) {
  int id = stateId(name);
  if (id < 0) {
    log::error(Err::AnimDefaultUnknown,
               "Animator '{}': default state '{}' does not exist; the default stays as it was", name_, name);
    return;
  }
  defaultState_ = id;
}

bool AnimatorAsset::addTransition(const AnimTransition& t) {
  int from = -1;
  // An empty source leaves from at -1, which marks a rule that applies in any state.
  if (!t.source.empty() && (from = stateId(t.source)) < 0) {
    log::error(Err::TransitionUnknownSource, "Animator '{}': transition {} -> {} starts at an unknown state; dropped "
               "(add states before transitions)", name_, t.source, t.target);
    return false;
  }
  int to = stateId(t.target);
  if (to < 0) {
    log::error(Err::TransitionUnknownTarget,
               "Animator '{}': transition to unknown state '{}'; dropped (add states before transitions)", name_,
               t.target);
    return false;
  }
  // The rule is built locally and stored only once every condition has resolved, so a bad
  // condition drops the whole transition instead of leaving it with fewer tests.
  Rule rule{from, to, {}, t.exitTime};
  for (const AnimCondition& c : t.conditions) {
    int p = parameterId(c.parameter);
    if (p < 0) {
      log::error(Err::TransitionUnknownParameter,
                 "Animator '{}': transition to '{}' tests unknown parameter '{}'; dropped "
                 "(add parameters before transitions)", name_, t.target, c.parameter);
      return false;
    }
    rule.tests.push_back({p, c.op, c.value});
  }
  rules_.push_back(std::move(rule));
  return true;
}

int AnimatorAsset::parameterId(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorAsset::stateId(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

static bool holds(AnimCompare op, int have, int want) {
  switch (op) {
    case AnimCompare::Equal: return have == want;
    case AnimCompare::NotEqual: return have != want;
    case AnimCompare::Greater: return have > want;
    case AnimCompare::Less: return have < want;
  }
  // Reached only by a value outside the four listed; such a test fails, and its rule with it.
  return false;
}

// Returns the first rule that passes, or -1 to stay in the current state. A rule without
// conditions passes as soon as its exit time allows.
int AnimatorAsset::chooseNext(int current, const std::vector<int>& values, double stateTime) const {
  for (const Rule& r : rules_) {
    if (r.from >= 0 && r.from != current) continue;
    // The exit time is a fraction of the clip's length, and a negative one means no wait. At 0.75
    // a 2 s clip must have played 1.5 s; at 1.5 it needs 3 s, which a looping clip reaches in its
    // second cycle, since state time is not wrapped.
    if (r.exitTime >= 0) {
      const AnimClip* clip = current >= 0 ? states_[current].clip.get() : nullptr;
      float length = clip ? clip->length() : 0;
      // A still pose has played through as soon as it is entered.
      if (length > 0 && stateTime + kAnimTimeEpsilon < static_cast<double>(r.exitTime) * length) continue;
    }
    bool all = true;
    for (const Test& t : r.tests) {
      // A value list shorter than the parameters falls back to the declared default instead of
      // reading past its end.
      int have = t.parameter < static_cast<int>(values.size()) ? values[t.parameter]
                                                                : parameters_[t.parameter].defaultValue;
      if (!holds(t.op, have, t.value)) {
        all = false;
        break;
      }
    }
    if (!all) continue;
    // An any-state rule that picks the state already playing keeps it, and settles the choice:
    // later rules do not pull the body out of a state its parameters still ask for.
    if (r.from < 0 && r.to == current) return -1;
    // A rule that names its source may target that same state; this returns the current id, and
    // the state starts over from time 0.
    return r.to;
  }
  return -1;
}

}  // namespace pl
