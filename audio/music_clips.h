#pragma once
// The game's music, made by the same synthesiser as its sounds: a bright loop for the menus and
// a steadier one under play. Each is four bars that loop without a seam.
#include <memory>

namespace pl {
class AudioClip;
}

namespace passline {

std::shared_ptr<const pl::AudioClip> makeMenuMusic();
std::shared_ptr<const pl::AudioClip> makePlayMusic();

}  // namespace passline
