#pragma once
// The game's kits, as a designer would list them: the team's own kit and the skins of each
// page of the skin screen, with the page names.
#include <vector>

#include "rewards/skin_kit.h"

namespace passline::content {

struct SkinPage {
  const char* title;
  const char* hint;    // what unlocks the page's skins
  bool roulette;       // the page offers the roulette
};

const SkinKit& defaultTeamKit();
const SkinCatalogue& skinCatalogue();      // checked once, cut to single-digit types and numbers
const std::vector<SkinPage>& skinPages();  // one per type of the catalogue

}  // namespace passline::content
