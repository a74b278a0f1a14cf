#pragma once
// The game's sound clips, and the cues that play one of them on an audio source the caller
// passes. Playing a cue replaces whatever that source was playing.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class AudioClip;
class AudioSource;
}  // namespace pl

namespace passline {

class SoundManager : public pl::Behaviour {
 public:
  using Clip = std::shared_ptr<const pl::AudioClip>;
  static SoundManager* instance;

  std::vector<Clip> BallPassSounds;
  Clip PenalityKickSound;
  Clip HardBallPassSound;
  Clip BallOnFireSound;
  Clip CrowdDisappointmentSound;
  Clip CrowdApplauseSound;
  Clip TackleSound;
  Clip CoinSound;
  Clip GoalSound;
  Clip BalloonSound;
  Clip PowerUpSound;
  Clip RefuseSound;  // a drawn path refused
  Clip SnapSound;    // a path's end carried on to a team-mate
  pl::Handle<pl::AudioSource> InterfaceSource;  // plays what the interface says, apart from the pitch's sounds
  void visitHandles(pl::HandleVisitor& v) override { v(InterfaceSource); }
  bool SoundOn = true;  // the player's sound switch: off, cues still play, silently

  void awake() override;
  void onDestroy() override;

  void PlaySound(pl::AudioSource* AS, const Clip& AC);
  void PlayBassPassSound(pl::AudioSource* AS);
  void PlayHardBallPassSound(pl::AudioSource* AS);
  void PlayPenalityKickSound(pl::AudioSource* AS);
  void PlayBallOnFire(pl::AudioSource* AS);
  void PlayCrowdDisappointment(pl::AudioSource* AS);
  void PlayCrowdApplauseSound(pl::AudioSource* AS);
  void PlayBallTackleSound(pl::AudioSource* AS);
  void PlayCoinSound(pl::AudioSource* AS);
  void PlayGoalSound(pl::AudioSource* AS);
  void PlayBalloonSound(pl::AudioSource* AS);
  void PlayPowerUpSound(pl::AudioSource* AS);
  void PlayRefuseSound();
  void PlaySnapSound();

 private:
  void cue(pl::AudioSource* AS, const Clip& clip, bool loop);
};

}  // namespace passline
