/*
 * Reports where a skin catalogue exceeds the single-digit limits or has an empty type, and makes a
 * cut copy that keeps within those limits.
 */
#include "rewards/skin_kit.h"

namespace passline {

std::vector<std::string> checkSkinCatalogue(const SkinCatalogue& catalogue) {
  std::vector<std::string> faults;
  if (static_cast<int>(catalogue.size()) > kMaxSkinTypes)
    faults.push_back("the skin catalogue has " + std::to_string(catalogue.size()) + " types; types " +
                     std::to_string(kMaxSkinTypes) + " and up are left out, their keys would clash");
  // The loop ends at the type limit, so a type that is left out anyway gets no lines of its own.
  for (size_t t = 0; t < catalogue.size() && static_cast<int>(t) < kMaxSkinTypes; ++t) {
    if (catalogue[t].empty()) faults.push_back("skin type " + std::to_string(t) + " has no skin");
    if (static_cast<int>(catalogue[t].size()) > kMaxSkinsPerType)
      faults.push_back("skin type " + std::to_string(t) + " has " + std::to_string(catalogue[t].size()) +
                       " skins; numbers " + std::to_string(kMaxSkinsPerType) +
                       " and up are left out, their keys would clash");
  }
  return faults;
}

SkinCatalogue usableSkinCatalogue(const SkinCatalogue& catalogue) {
  // Cutting from the end keeps every remaining index equal to its type: of 12 types 0 to 9 stay.
  // Empty types stay too, since removing one would renumber those after it.
  SkinCatalogue out(catalogue.begin(), catalogue.begin() + std::min<size_t>(catalogue.size(), kMaxSkinTypes));
  for (auto& page : out)
    if (page.size() > static_cast<size_t>(kMaxSkinsPerType)) page.resize(kMaxSkinsPerType);
  return out;
}

}  // namespace passline
