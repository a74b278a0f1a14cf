#include "audio/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace passline {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() { instance = this; }

void SoundManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(pl::AudioSource* AS, const Clip& AC) {
  if (!AS || !AC) return;
  AS->setClip(AC);
  AS->setVolume(SoundOn ? 1.0f : 0.0f);
  AS->play();
}

void SoundManager::cue(pl::AudioSource* AS, const Clip& clip, bool loop) {
  if (!AS) return;
  AS->setLoop(loop);  // set even when the clip is missing
  PlaySound(AS, clip);
}

void SoundManager::PlayBassPassSound(pl::AudioSource* AS) {
  // With no pass sounds configured the cue is silent (but still sets the loop flag).
  Clip pick;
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
void SoundManager::PlayRefuseSound() { cue(InterfaceSource.get(), RefuseSound, false); }
void SoundManager::PlaySnapSound() { cue(InterfaceSource.get(), SnapSound, false); }

}  // namespace passline
