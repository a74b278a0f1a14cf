#pragma once
// An animation state machine as data, shared by every animator that plays it: parameters
// with defaults, states that play clips, and ordered transitions chosen from the parameters.
//
// Build it once in code, parameters and states first, then transitions:
//   auto a = std::make_shared<AnimatorAsset>("TeamPlayer");
//   a->addInteger("Phase");
//   a->addState("Idle", idle);                      // the first state is the default
//   a->addState("Pass", pass);
//   a->addTransition(AnimTransition::anyState("Pass").when("Phase", 1));
//   a->addTransition(AnimTransition::between("Pass", "Idle").afterExit(1));
// When no transition applies the machine stays in its state; to fall back to the default
// state instead, end the list with AnimTransition::anyState("<default>").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"

namespace pl {

enum class AnimParamType { Int, Bool };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Int;
  int defaultValue = 0;  // bools are 0 or 1
};

enum class AnimCompare { Equal, NotEqual, Greater, Less };

// One test of a parameter against a value; a transition needs all of its conditions to hold.
struct AnimCondition {
  std::string parameter;
  AnimCompare op = AnimCompare::Equal;
  int value = 0;

  static AnimCondition equals(std::string p, int v) { return {std::move(p), AnimCompare::Equal, v}; }
  static AnimCondition notEquals(std::string p, int v) { return {std::move(p), AnimCompare::NotEqual, v}; }
  static AnimCondition greater(std::string p, int v) { return {std::move(p), AnimCompare::Greater, v}; }
  static AnimCondition less(std::string p, int v) { return {std::move(p), AnimCompare::Less, v}; }
  static AnimCondition isTrue(std::string p) { return {std::move(p), AnimCompare::Equal, 1}; }
  static AnimCondition isFalse(std::string p) { return {std::move(p), AnimCompare::Equal, 0}; }
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;  // may be empty: the state holds still
  float speed = 1;                       // multiplies the animator's playback speed
};

// A move to the target state, taken when every condition holds and, with an exit time, once
// the current state has played that many lengths of its clip (1 = to its end).
struct AnimTransition {
  std::string source;  // empty: from any state; when that is the target, the target just carries on
  std::string target;
  std::vector<AnimCondition> conditions;
  float exitTime = -1;  // negative: none

  static AnimTransition anyState(std::string target) { return {{}, std::move(target), {}, -1}; }
  static AnimTransition between(std::string source, std::string target) {
    return {std::move(source), std::move(target), {}, -1};
  }
  AnimTransition& when(AnimCondition c) & {
    conditions.push_back(std::move(c));
    return *this;
  }
  AnimTransition&& when(AnimCondition c) && { return std::move(when(std::move(c))); }
  AnimTransition&& when(std::string parameter, int equals) && {
    return std::move(*this).when(AnimCondition::equals(std::move(parameter), equals));
  }
  AnimTransition&& afterExit(float normalizedTime) && {
    exitTime = normalizedTime;
    return std::move(*this);
  }
};

class AnimatorAsset {
 public:
  explicit AnimatorAsset(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Each returns the new id, or -1 (logged) for a name already in use.
  int addInteger(std::string name, int defaultValue = 0);
  int addBool(std::string name, bool defaultValue = false);
  int addState(std::string name, std::shared_ptr<const AnimClip> clip, float speed = 1);
  // Transitions are tried in the order added. One naming an unknown state or parameter is
  // logged and dropped (returns false).
  bool addTransition(const AnimTransition& transition);
  void setDefaultState(std::string_view name);  // the first state added unless set

  int parameterId(std::string_view name) const;  // -1 when unknown
  const std::vector<AnimParameter>& parameters() const { return parameters_; }
  int stateId(std::string_view name) const;  // -1 when unknown
  const std::vector<AnimState>& states() const { return states_; }
  int defaultState() const { return defaultState_; }  // -1 while there are no states

  // The state the first applicable transition leads to, or -1 to stay. `values` holds one
  // value per parameter; `stateTime` is clip time played in the current state.
  int chooseNext(int current, const std::vector<int>& values, double stateTime) const;

 private:
  struct Test {
    int parameter;
    AnimCompare op;
    int value;
  };
  struct Rule {
    int from;  // -1: any state
    int to;
    std::vector<Test> tests;
    float exitTime;
  };
  int addParameter(std::string name, AnimParamType type, int defaultValue);

  std::string name_;
  std::vector<AnimParameter> parameters_;
  std::vector<AnimState> states_;
  std::vector<Rule> rules_;
  int defaultState_ = -1;
};

}  // namespace pl
