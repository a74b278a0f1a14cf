#pragma once
// The animation state machine of one animated body: parameter values, the current state and
// its clip time. The AnimationSystem advances it in the animation phase of each frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_asset.h"
#include "platform/core/component.h"

namespace pl {

class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorAsset> asset) { setAsset(std::move(asset)); }

  // Swaps the state machine; parameters, state and time restart from the new asset's defaults.
  void setAsset(std::shared_ptr<const AnimatorAsset> asset);
  const std::shared_ptr<const AnimatorAsset>& asset() const { return asset_; }

  // Unknown names, and names of the other type, log one warning per name and are ignored
  // (reads give 0 or false).
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  float speed() const { return speed_; }  // playback speed, multiplies every state's own
  void setSpeed(float speed);             // negative speeds are clamped to 0
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool on) { applyRootMotion_ = on; }

  int currentStateId() const { return state_; }  // -1 without an asset or states
  const std::string& currentState() const;      // empty without a state
  bool isInState(std::string_view name) const { return !currentState().empty() && currentState() == name; }
  const AnimClip* currentClip() const;           // null for a state without a clip
  double stateTime() const { return stateTime_; }  // clip seconds played since the state began
  float clipTime() const;        // position in the clip: wrapped when looping, else held at its end
  float normalizedTime() const;  // clipTime / length in [0, 1]; 1 for a still pose
  bool finished() const;         // a non-looping clip has played to its end

  void onEnable() override;
  void onDisable() override;  // deactivation forgets parameters, state and time

 private:
  friend class AnimationSystem;
  void resetToDefaults();
  void enter(int state);
  int lookup(std::string_view name, AnimParamType type) const;
  // True the first time a warning of this kind about this name comes up, so each is logged once.
  bool firstWarning(std::string_view kind, std::string_view name) const;

  std::shared_ptr<const AnimatorAsset> asset_;
  std::vector<int> values_;
  int state_ = -1;
  double stateTime_ = 0;
  bool freshState_ = true;  // events at the very start of the state are still due
  float speed_ = 1;
  bool applyRootMotion_ = false;
  uint32_t epoch_ = 0;  // bumped whenever state or asset change under the system's feet
  mutable std::vector<std::string> warned_;
};

}  // namespace pl
