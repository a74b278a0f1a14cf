#pragma once
// A skin is a football kit: shirt (with a pattern in a trim colour), sleeves, shorts and
// socks. The catalogue holds them by skin type (a page of the skin screen) and number (a
// button on it).
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace passline {

struct SkinKit {
  std::string name;
  pl::Color shirt;
  pl::Color trim;       // the pattern's colour
  std::string pattern;  // "" plain, "hoops", "vstripes", "halves", "sash", "chevron"
  float patternScale = 1;
  pl::Color sleeves;
  pl::Color shorts;
  pl::Color socks;
};

using SkinCatalogue = std::vector<std::vector<SkinKit>>;  // [type][number]

// The stored keys join type and number without a separator ("Skin" 1, 10 and "Skin" 11, 0
// both give "Skin110"), so both must stay single digits.
inline constexpr int kMaxSkinTypes = 10;
inline constexpr int kMaxSkinsPerType = 10;

// What is wrong with a catalogue, one line per fault; empty when it can be used as it is.
std::vector<std::string> checkSkinCatalogue(const SkinCatalogue& catalogue);
// The catalogue cut to single-digit types and numbers.
SkinCatalogue usableSkinCatalogue(const SkinCatalogue& catalogue);

}  // namespace passline
