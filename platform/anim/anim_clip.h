#pragma once
// An animation clip as data: its length, looping, the events it raises and the root motion it
// carries. The renderer poses limbs from the clip's kind and the animator's normalized time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pl {

// Clip times closer than this count as equal, so sums of float frame times still reach an
// event or a clip's end placed exactly on a frame boundary.
inline constexpr double kAnimTimeEpsilon = 1e-6;

// A named operation a clip raises on the animated object's behaviours when its time is passed.
struct AnimEvent {
  float time = 0;  // seconds into the clip
  std::string name;
};

class AnimClip {
 public:
  // A clip with a non-positive or non-finite length is logged and becomes a still pose
  // (length 0, not looping), so a bad asset never stalls or spins the animation phase.
  AnimClip(std::string name, float lengthSeconds, bool loop = false, std::string kind = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::string& kind() const { return kind_; }  // pose family for the renderer ("run", "kick", …)
  void setKind(std::string kind) { kind_ = std::move(kind); }

  // Adds an event; events stay sorted by time, and a time outside the clip is clamped into it.
  AnimClip& addEvent(float time, std::string name);
  const std::vector<AnimEvent>& events() const { return events_; }

  // Root motion: displacement per second of clip time in the body's own frame, and turn about
  // its up axis in degrees per second.
  AnimClip& setRootMotion(const Vec3& velocity, float turnDegreesPerSecond = 0);
  const Vec3& rootVelocity() const { return rootVelocity_; }
  float rootTurn() const { return rootTurn_; }
  bool hasRootMotion() const { return rootVelocity_ != Vec3(0) || rootTurn_ != 0; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::string kind_;
  std::vector<AnimEvent> events_;
  Vec3 rootVelocity_{0, 0, 0};
  float rootTurn_ = 0;
};

}  // namespace pl
