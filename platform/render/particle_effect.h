#pragma once
// A particle effect of a named kind, as data: the renderer draws it from its kind, colour and
// play time.
#include <string>

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace pl {

class ParticleEffect final : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(std::string kind) : kind(std::move(kind)) {}

  std::string kind = "smoke";  // "trail", "fire", "smoke", "coinburst", "explosion", …
  Color color = colors::white;
  float size = 1.0f;       // scale of the effect in world units
  float duration = 1.0f;   // seconds of scaled time for one cycle
  bool loop = false;       // a looping effect plays until stopped
  bool playOnAwake = true; // plays each time it becomes live (object shown, component enabled)

  void play();   // starts from the beginning, also when already playing
  void stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the current cycle

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void advance(float dt);  // by the render system, every frame
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace pl
