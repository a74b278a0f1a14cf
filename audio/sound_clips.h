#pragma once
// The game's sound clips, made in code by the engine's synthesiser. They are made once per
// run and shared by every load of the gameplay scene.
namespace passline {

class SoundManager;

// Starts making the clips behind the loading screen; assignGameSounds waits for them (or makes
// them, when nothing started them).
void startMakingGameSounds();
void assignGameSounds(SoundManager& sounds);

}  // namespace passline
