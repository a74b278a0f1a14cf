#pragma once
// A point that plays one clip at a time: playing a clip cuts whatever the source played
// before. Playback runs in real (unscaled) time, so pausing the game does not stall sounds.
#include <memory>
#include <mutex>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace pl {

class AudioSystem;

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  AudioSource(const AudioSource& other);  // settings only: a clone starts silent

  // Changing the clip stops the one playing; play() then starts the new one.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setLoop(bool loop);  // turning looping off lets the current pass run to its end
  bool loop() const { return loop_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float volume() const { return volume_; }
  void setPitch(float pitch);  // playback rate, clamped to [0, 3]
  float pitch() const { return pitch_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }  // starts the clip whenever the source goes live
  bool playOnEnable() const { return playOnEnable_; }

  void play();  // from the start; without a clip nothing sounds. Refused on an inactive object.
  void stop();
  bool isPlaying() const;
  double time() const;  // seconds into the clip
  void setTime(double seconds);

  void onEnable() override;
  void onDisable() override;  // stops the sound

 private:
  friend class AudioSystem;
  std::unique_lock<std::mutex> guard() const;
  void startLocked();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnEnable_ = false;
  // Playback state, shared with the mixer thread: read and written under the system's lock.
  bool playing_ = false;
  double position_ = 0;  // in clip frames
  AudioSystem* system_ = nullptr;  // while registered
};

}  // namespace pl
