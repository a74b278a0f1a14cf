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
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  using Clip = std::shared_ptr<const pl::AudioClip>;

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
  Clip RefuseSound;     // a drawn path refused
  Clip SnapSound;       // a path's end carried on to a team-mate
  Clip ButtonSound;     // a button pressed
  Clip DrawTickSound;   // a point added to the drawn path, pitched up as the path grows
  Clip MeterSound;      // the shot meter comes up
  Clip MeterStopSound;  // the shot meter stopped
  Clip StarSound;       // a star of the level-complete card lights
  Clip CardSound;       // a chest card turned over
  Clip ChestSound;      // the chest comes up
  Clip BlastSound;      // a barrel goes up
  Clip CrowdBedSound;   // the stands' murmur under play, looping
  Clip CrowdRoarSound;  // the stands on a goal
  Clip MenuMusic;       // looping music for the menus
  Clip PlayMusic;       // looping music under play
  // Sources of their own, so that a tick of the line never cuts a button's click short.
  pl::Handle<pl::AudioSource> InterfaceSource;  // what the interface says
  pl::Handle<pl::AudioSource> DrawSource;       // the drawn line's ticks
  pl::Handle<pl::AudioSource> EffectSource;     // the pitch's one-off blasts and the goal's roar
  pl::Handle<pl::AudioSource> CrowdSource;      // the crowd's bed
  pl::Handle<pl::AudioSource> MusicSource;
  void visitHandles(pl::HandleVisitor& v) override {
    v(InterfaceSource, DrawSource, EffectSource, CrowdSource, MusicSource);
  }
  bool MusicOn = true;  // the player's music switch, apart from the sound switch
  static constexpr float kCrowdBedVolume = 0.3f;
  static constexpr float kMusicVolume = 0.32f;
  static constexpr int kDrawTickSteps = 24;        // the tick rises over this many points, then holds
  static constexpr float kDrawTickRise = 0.035f;   // pitch added per point
  static constexpr float kStarRise = 0.12f;        // pitch added per star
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
  void PlayButtonSound();
  void PlayDrawTick(int pointNumber);
  void PlayMeterSound();
  void PlayMeterStopSound();
  void PlayStarSound(int star);  // stars rise in pitch, one after another
  void PlayCardSound();
  void PlayChestSound();
  void PlayBlastSound();
  void PlayCrowdRoar();  // a goal: the stands roar, over the ball's own sound
  // What plays under the game: the menus' music or play's music and the crowd's murmur (a
  // null clip for silence). Called every frame; a track already playing goes on where it is,
  // and the switches take effect at once.
  void SetAmbience(const Clip& music, bool crowd);

 private:
  void cue(pl::AudioSource* AS, const Clip& clip, bool loop);
  void cueAt(pl::AudioSource* AS, const Clip& clip, float pitch);
};

}  // namespace passline
