/*
 * Holds the play state that the animation system steps, and answers queries about it. Parameter
 * values sit in one integer list indexed like the asset's parameters, so each access by name first
 * goes through a lookup that checks the name and type. Any reset or state change restarts the time
 * and raises the epoch, which is how a running step notices that its clip is no longer current.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

namespace {
// currentState returns a reference, so the empty name must outlive the call.
const std::string kNoState;
}

void Animator::setAsset(std::shared_ptr<const AnimatorAsset> asset) {
  asset_ = std::move(asset);
  resetToDefaults();
}

void Animator::resetToDefaults() {
  values_.clear();
  state_ = -1;
  if (asset_) {
    // Values are pushed in the asset's parameter order, which makes a parameter id a valid index
    // into this list.
    for (const AnimParameter& p : asset_->parameters()) values_.push_back(p.defaultValue);
    state_ = asset_->defaultState();
  }
  stateTime_ = 0;
  freshState_ = true;
  ++epoch_;
}

// Unlike a reset, this keeps the parameter values, so the conditions that led here still hold in
// the next step.
void Animator::enter(int state) {
  state_ = state;
  stateTime_ = 0;
  freshState_ = true;
  ++epoch_;
}

bool Animator::firstWarning(std::string_view kind, std::string_view name) const {
  // Compares the two pieces against each stored key without building a string. The list survives
  // resets, so a body that is switched off and on does not warn again.
  for (const std::string& w : warned_)
    if (w.size() == kind.size() + name.size() && w.starts_with(kind) && w.ends_with(name)) return false;
  warned_.push_back(std::string(kind).append(name));
  return true;
}

// Gives the index into the values, or -1 when the access must be ignored. The three warnings share
// one key, so a name is reported once whatever the reason.
int Animator::lookup(std::string_view name, AnimParamType type) const {
  if (!asset_) {
    if (firstWarning("param:", name))
      log::warn(Err::AnimParamNoAsset, "Animator: parameter '{}' used before an asset is set; ignored", name);
    return -1;
  }
  int id = asset_->parameterId(name);
  if (id < 0) {
    if (firstWarning("param:", name))
      log::warn(Err::AnimParamUnknown, "Animator: asset '{}' has no parameter '{}'; ignored", asset_->name(), name);
    return -1;
  }
  if (asset_->parameters()[id].type != type) {
    if (firstWarning("param:", name))
      log::warn(Err::AnimParamWrongType,
                "Animator: parameter '{}' of asset '{}' is not {}; ignored", name, asset_->name(),
                type == AnimParamType::Int ? "an integer" : "a bool");
    return -1;
  }
  // The values are copied at reset; a parameter added to the asset after that has no slot here
  // until the next reset.
  return id < static_cast<int>(values_.size()) ? id : -1;
}

void Animator::setInteger(std::string_view name, int value) {
  if (int id = lookup(name, AnimParamType::Int); id >= 0) values_[id] = value;
}

int Animator::getInteger(std::string_view name) const {
  int id = lookup(name, AnimParamType::Int);
  return id >= 0 ? values_[id] : 0;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int id = lookup(name, AnimParamType::Bool); id >= 0) values_[id] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
  int id = lookup(name, AnimParamType::Bool);
  return id >= 0 && values_[id] != 0;
}

void Animator::setSpeed(float speed) {
  if (!std::isfinite(speed)) {
    if (firstWarning("speed", ""))
      log::warn(Err::AnimSpeedNotANumber, "Animator: playback speed {} is not a number; kept at {}", speed, speed_);
    return;
  }
  if (speed < 0) {
    if (firstWarning("negative speed", ""))
      log::warn(Err::AnimSpeedNegative, "Animator: playback speed {} is negative; clips only play forwards, so it is 0",
                speed);
    // Speed 0 freezes the state's time, while a speed that is not finite leaves the old one in
    // place.
    speed = 0;
  }
  speed_ = speed;
}

const std::string& Animator::currentState() const {
  return state_ >= 0 ? asset_->states()[state_].name : kNoState;
}

const AnimClip* Animator::currentClip() const {
  return state_ >= 0 ? asset_->states()[state_].clip.get() : nullptr;
}

float Animator::clipTime() const {
  const AnimClip* clip = currentClip();
  if (!clip || clip->length() <= 0) return 0;
  double length = clip->length();
  // State time keeps growing while a clip loops: 2.3 s into a 1 s clip gives 0.3.
  if (clip->loop()) return static_cast<float>(std::fmod(stateTime_, length));
  return static_cast<float>(std::min(stateTime_, length));
}

float Animator::normalizedTime() const {
  const AnimClip* clip = currentClip();
  if (!clip || clip->length() <= 0) return 1;
  return std::clamp(clipTime() / clip->length(), 0.0f, 1.0f);
}

bool Animator::finished() const {
  const AnimClip* clip = currentClip();
  if (!clip) return true;
  // A still pose counts as finished at once, and a looping clip never does.
  return !clip->loop() && stateTime_ + kAnimTimeEpsilon >= clip->length();
}

void Animator::onEnable() {
  // The engine needs its AnimationSystem before this runs, because registration is not tried again
  // until the next enable.
  if (auto* system = engine().system<AnimationSystem>()) {
    system->add(this);
    return;
  }
  log::error(Err::NoAnimationSystem, "Animator on '{}' will not play: the engine has no AnimationSystem "
             "(call engine.addSystem<pl::AnimationSystem>() before making animated objects)",
             gameObject().name());
}

void Animator::onDisable() {
  // Leaving the list comes with a reset whose new epoch stops any event loop still running for
  // this animator. Speed and the root motion switch are kept.
  if (auto* system = engine().system<AnimationSystem>()) system->remove(this);
  resetToDefaults();
}

}  // namespace pl
