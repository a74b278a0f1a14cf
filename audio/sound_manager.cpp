/*
 * Plays the game's cues on audio sources and keeps the music and crowd loops going. One-shot cues
 * and the burning ball pass through cue to PlaySound, which applies SoundOn; cues on the manager's
 * own sources enter by cueAt, which sets their pitch first. The loops go through keepLooping
 * instead, so that repeated calls do not restart them. The object offers itself to the services on
 * awake and withdraws on destruction.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_call.h"

namespace passline {

void SoundManager::awake() { services().provide(*this); }

void SoundManager::onDestroy() {
  services().withdraw(*this);
}

// With sound off the clip still plays, at volume 0. SoundOn is read as the cue starts, so a later
// change does not reach a cue already running.
void SoundManager::PlaySound(pl::AudioSource* AS, const Clip& AC) {
  if (!AS || !AC) return;
  AS->setClip(AC);
  AS->setVolume(SoundOn ? 1.0f : 0.0f);
  AS->play();
}

// The flag is set for each cue because the source may have looped last: a pass played on the
// source that carried the burning ball must not repeat.
void SoundManager::cue(pl::AudioSource* AS, const Clip& clip, bool loop) {
  if (!AS) return;
  AS->setLoop(loop);  // set even when the clip is missing
  PlaySound(AS, clip);
}

void SoundManager::PlayBassPassSound(pl::AudioSource* AS) {
  // With no pass sounds configured the cue is silent (but still sets the loop flag).
  Clip pick;
  // An empty list skips the draw, since there is no valid index to pick.
  if (!BallPassSounds.empty())
    pick = BallPassSounds[engine().random().range(0, static_cast<int>(BallPassSounds.size()))];
  cue(AS, pick, false);
}
void SoundManager::PlayHardBallPassSound(pl::AudioSource* AS) { cue(AS, HardBallPassSound, false); }
void SoundManager::PlayPenalityKickSound(pl::AudioSource* AS) { cue(AS, PenalityKickSound, false); }
void SoundManager::PlayBallOnFire(pl::AudioSource* AS) { cue(AS, BallOnFireSound, true); }
void SoundManager::PlayCrowdDisappointment(pl::AudioSource* AS) { cue(AS, CrowdDisappointmentSound, false); }
void SoundManager::PlayCrowdApplauseSound(pl::AudioSource* AS) { cue(AS, CrowdApplauseSound, false); }
void SoundManager::PlayBallTackleSound(pl::AudioSource* AS) { cue(AS, TackleSound, false); }
void SoundManager::PlayCoinSound(pl::AudioSource* AS) { cue(AS, CoinSound, false); }
void SoundManager::PlayGoalSound(pl::AudioSource* AS) { cue(AS, GoalSound, false); }
void SoundManager::PlayBalloonSound(pl::AudioSource* AS) { cue(AS, BalloonSound, false); }
void SoundManager::PlayPowerUpSound(pl::AudioSource* AS) { cue(AS, PowerUpSound, false); }
// The interface's source is shared by its cues, so each sets the pitch it plays at.
void SoundManager::cueAt(pl::AudioSource* AS, const Clip& clip, float pitch) {
  // Checked here as well as in cue, because the pitch is set before cue is reached.
  if (!AS) return;
  AS->setPitch(pitch);
  cue(AS, clip, false);
}

void SoundManager::PlayRefuseSound() { cueAt(InterfaceSource.get(), RefuseSound, 1); }
void SoundManager::PlaySnapSound() { cueAt(InterfaceSource.get(), SnapSound, 1); }
void SoundManager::PlayButtonSound() { cueAt(InterfaceSource.get(), ButtonSound, 1); }
void SoundManager::PlayMeterSound() { cueAt(InterfaceSource.get(), MeterSound, 1); }
void SoundManager::PlayMeterStopSound() { cueAt(InterfaceSource.get(), MeterStopSound, 1); }
void SoundManager::PlayCardSound() { cueAt(InterfaceSource.get(), CardSound, 1); }
void SoundManager::PlayChestSound() { cueAt(InterfaceSource.get(), ChestSound, 1); }
void SoundManager::PlayStarSound(int star) {
  // Star 0 or a negative number plays at pitch 1; each further star adds kStarRise.
  cueAt(InterfaceSource.get(), StarSound, 1.0f + kStarRise * static_cast<float>(std::max(star, 0)));
}
void SoundManager::PlayBlastSound() { cueAt(EffectSource.get(), BlastSound, 1); }
void SoundManager::PlayCrowdRoar() { cueAt(EffectSource.get(), CrowdRoarSound, 1); }
namespace {
// Keeps `clip` looping on the source at the volume; nothing for a null clip.
void keepLooping(pl::AudioSource* AS, const SoundManager::Clip& clip, float volume) {
  if (!AS) return;
  if (!clip) {
    if (AS->isPlaying()) AS->stop();
    return;
  }
  // Set before the early return, so a changed volume reaches a loop that is already playing.
  AS->setVolume(volume);
  // The same clip keeps its place; setting it again on each call would throw the loop back to its
  // start.
  if (AS->isPlaying() && AS->clip() == clip) return;
  AS->setLoop(true);
  AS->setClip(clip);
  AS->play();
}
}  // namespace

void SoundManager::SetAmbience(const Clip& music, bool crowd) {
  // Switched-off music goes on at volume 0 and does not stop. The flags are read only here, so a
  // change to MusicOn or SoundOn is heard in the loops at the next call.
  keepLooping(MusicSource.get(), music, MusicOn ? kMusicVolume : 0.0f);
  keepLooping(CrowdSource.get(), crowd ? CrowdBedSound : nullptr, SoundOn ? kCrowdBedVolume : 0.0f);
}

void SoundManager::PlayDrawTick(int pointNumber) {
  // The pitch climbs with each point up to kDrawTickSteps and then stays level, so a long line
  // does not grow ever shriller.
  cueAt(DrawSource.get(), DrawTickSound,
        1.0f + kDrawTickRise * static_cast<float>(std::clamp(pointNumber, 0, kDrawTickSteps)));
}

const pl::MethodTable* SoundManager::sceneMethods() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid after
  // this object is gone.
  static const pl::MethodTable table("SoundManager", {PL_SCENE_METHOD(SoundManager, PlayButtonSound),
                                                      PL_SCENE_METHOD(SoundManager, PlayCardSound)});
  return &table;
}

}  // namespace passline
