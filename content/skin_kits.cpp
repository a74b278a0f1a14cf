/*
 * Holds the table of kits and the titles of their pages, and serves each through a function that
 * builds its list on the first call and returns a reference to that same list ever after. The raw
 * catalogue is checked and cut before callers see it. The page list takes its length from the
 * finished catalogue, so asking for the pages first builds the catalogue too. The skin screen
 * walks both lists with one index, which is why their lengths must agree.
 */
#include "content/skin_kits.h"

#include "content/content_errors.h"
#include "platform/core/log.h"
#include "rewards/skin_manager.h"

namespace passline::content {

namespace {

using pl::rgba255;

// Shared by the table and partly by the home kit: changing white or navy here recolours that kit
// too, while its shirt blue is written out separately.
constexpr pl::Color white = rgba255(245, 245, 245), black = rgba255(28, 28, 32), navy = rgba255(22, 36, 84),
                    red = rgba255(214, 34, 44), blue = rgba255(36, 92, 214), sky = rgba255(120, 186, 236),
                    green = rgba255(24, 146, 72), yellow = rgba255(250, 214, 30), orange = rgba255(246, 124, 22),
                    claret = rgba255(124, 28, 56), gold = rgba255(226, 178, 40), purple = rgba255(96, 46, 160),
                    pink = rgba255(240, 98, 160), teal = rgba255(20, 150, 150), silver = rgba255(190, 196, 206),
                    lime = rgba255(168, 226, 40), mint = rgba255(128, 220, 180), garnet = rgba255(150, 22, 48),
                    azure = rgba255(30, 120, 210), cobalt = rgba255(28, 64, 170);

// Name, shirt, pattern colour, pattern, pattern scale, sleeves, shorts, socks.
SkinKit kit(const char* name, pl::Color shirt, pl::Color trim, const char* pattern, float scale, pl::Color sleeves,
            pl::Color shorts, pl::Color socks) {
  return SkinKit{name, shirt, trim, pattern, scale, sleeves, shorts, socks};
}
// A one-colour shirt: the shirt's colour is passed as the pattern colour too. Sleeves come
// straight after the shirt here, so Parrot is a yellow shirt with green sleeves, blue shorts and
// white socks.
SkinKit plain(const char* name, pl::Color shirt, pl::Color sleeves, pl::Color shorts, pl::Color socks) {
  return kit(name, shirt, shirt, "", 1, sleeves, shorts, socks);
}

// The outer position is the skin's type and the inner one its number, so reordering rows changes
// which kit a type and number mean. Six kits fill the screen's three columns and two rows; a
// seventh, number 6, would land at row 1.5, 615 units from the middle of a view that reaches only
// 410.
SkinCatalogue makeCatalogue() {
  return {
      {
          plain("Sapphire", blue, blue, white, blue),
          plain("Ember", red, white, white, red),
          plain("Emerald", green, green, white, green),
          plain("Sunflower", yellow, yellow, black, yellow),
          plain("Midnight", navy, navy, navy, gold),
          plain("Snow", white, white, black, white),
      },
      {
          kit("Barcode", white, black, "vstripes", 8, black, black, black),
          kit("Mulberry", claret, sky, "hoops", 4, sky, white, claret),
          kit("Nightfall", blue, garnet, "vstripes", 6, blue, blue, garnet),
          kit("Meadow", green, white, "hoops", 4, white, white, white),
          kit("Blaze", orange, black, "hoops", 5, black, black, orange),
          kit("Pinstripe", cobalt, white, "vstripes", 14, cobalt, navy, cobalt),
      },
      {
          kit("Gold Rush", gold, black, "sash", 1, gold, black, gold),
          kit("Comet", white, red, "sash", 1, white, black, white),
          kit("Candy", pink, black, "halves", 1, black, black, pink),
          kit("Lava", black, orange, "chevron", 1, orange, black, orange),
          kit("Aurora", purple, teal, "halves", 1, teal, purple, teal),
          kit("Diamond", silver, sky, "chevron", 1, silver, navy, silver),
      },
      {
          kit("Neon", lime, black, "sash", 1, black, black, lime),
          kit("Nebula", purple, pink, "vstripes", 8, purple, black, pink),
          plain("Flamingo", pink, white, white, pink),
          kit("Ocean", teal, navy, "halves", 1, navy, navy, teal),
          kit("Volcano", black, red, "chevron", 1, black, black, red),
          kit("Mint", mint, white, "hoops", 5, white, white, mint),
      },
      {
          plain("Lagoon", azure, azure, white, azure),
          plain("Tangerine", orange, orange, white, orange),
          plain("Parrot", yellow, green, blue, white),
          kit("Glacier", white, sky, "vstripes", 6, white, black, white),
          plain("Harbour", navy, navy, white, red),
          kit("Checkmate", white, red, "checks", 5, white, white, blue),
      },
  };
}

}  // namespace

const SkinKit& defaultTeamKit() {
  static const SkinKit k = plain("Home", rgba255(40, 110, 230), rgba255(40, 110, 230), white, navy);
  return k;
}

const SkinCatalogue& skinCatalogue() {
  static const SkinCatalogue c = [] {
    SkinCatalogue all = makeCatalogue();
    // Runs on the uncut table, so faults in entries about to be cut are still logged; a fault does
    // not stop the build.
    for (const std::string& fault : checkSkinCatalogue(all)) pl::log::error(err::SkinCatalogueFault, "Skins: {}", fault);
    return usableSkinCatalogue(all);
  }();
  return c;
}

const std::vector<SkinPage>& skinPages() {
  static const std::vector<SkinPage> pages = [] {
    std::vector<SkinPage> p = {
        {"CLASSICS", "Spin to win a kit of this page", true},
        {"STRIPES", "Spin to win a kit of this page", true},
        {"CHEST KITS", "Win these in chests: collect 3 keys", false},
        {"VIDEO KITS", "Tap a kit 3 times to unlock it", false},
        {"LEGENDS", "Spin to win a kit of this page", true},
    };
    // A sixth type would get the plain KITS page with a roulette; with only four, LEGENDS would
    // drop off.
    p.resize(skinCatalogue().size(), SkinPage{"KITS", "", true});
    return p;
  }();
  // Titles are matched to roles by position alone, so moving either role's page stops the build
  // until the list above is reordered.
  static_assert(SkinManager::kChestPage == 2 && SkinManager::kRewardedPage == 3, "the page titles follow the roles");
  return pages;
}

}  // namespace passline::content
