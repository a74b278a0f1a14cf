/*
 * Walks the skin manager's pages and the chest's buttons and writes their present state as JSON.
 * The chosen, worn and unlocked skins are given as keys built by GameKeys, while the name in a
 * page's entry comes from the skin catalogue. A report whose manager is missing is null.
 */
#include "content/rewards_report.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/skin_kits.h"
#include "platform/core/game_object.h"
#include "rewards/btn_rewards.h"
#include "rewards/bucket_rewards.h"
#include "rewards/skin_manager.h"
#include "rewards/team_kit_dresser.h"
#include "session/game_keys.h"

namespace passline {

namespace {

// A skin's code is its page times ten plus its number, so 23 becomes the key of page 2, skin 3;
// this holds only for numbers 0 to 9. A negative code stands for no skin and gives null.
nlohmann::json skinName(int code) {
  if (code < 0) return nullptr;
  return GameKeys::skinKey(code / 10, code % 10);
}

// Coins and gems share one amount, cut to a whole number: 50 with both flags set gives "50 coins +
// 50 gems".
std::string rewardText(const BtnRewards& b) {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " + ") + part; };
  if (b.coins) add(std::to_string(static_cast<int>(b.amount)) + " coins");
  if (b.gems) add(std::to_string(static_cast<int>(b.amount)) + " gems");
  if (b.character) add("chest kit");
  return out.empty() ? "nothing" : out;
}

}  // namespace

nlohmann::json reportSkins() {
  SkinManager* skins = pl::service<SkinManager>();
  GameKeys* keys = pl::service<GameKeys>();
  if (!skins || !keys) return nullptr;
  const SkinCatalogue& kits = content::skinCatalogue();
  nlohmann::json pages = nlohmann::json::array(), unlocked = nlohmann::json::array();
  for (int t = 0; t < skins->pageCount(); ++t) {
    nlohmann::json page = nlohmann::json::array();
    for (int n = 0; n < skins->skinCount(t); ++n) {
      const bool locked = skins->IsLocked(t, n);
      nlohmann::json s = {{"number", n}, {"locked", locked}};
      // Both indices are checked against the catalogue, so a skin that the manager counts beyond
      // it is listed without a name rather than read out of bounds.
      if (t < static_cast<int>(kits.size()) && n < static_cast<int>(kits[t].size())) s["name"] = kits[t][n].name;
      if (t == SkinManager::kRewardedPage) s["presses"] = keys->GetRewardedVideoCountCharacter(t, n);
      page.push_back(s);
      if (!locked) unlocked.push_back(GameKeys::skinKey(t, n));
    }
    pages.push_back(page);
  }
  const int chosen = keys->GetSelectedSkin();
  return {{"page", skins->currentPage()},
          {"roulette", skins->rouletteRunning()},
          {"selected", skinName(chosen)},
          {"worn", pl::service<TeamKitDresser>() ? skinName(pl::service<TeamKitDresser>()->worn()) : nullptr},
          {"unlocked", unlocked},
          {"pages", pages}};
}

nlohmann::json reportChest() {
  BucketRewards* chest = pl::service<BucketRewards>();
  if (!chest) return nullptr;
  nlohmann::json buttons = nlohmann::json::array(), opened = nlohmann::json::array();
  for (const auto& b : chest->BucketBtns) {
    // An empty handle is skipped, so the list can be shorter than BucketBtns.
    if (!b) continue;
    buttons.push_back({{"name", b->gameObject().name()}, {"reward", rewardText(*b)}, {"opened", b->Opened}});
    if (b->Opened) opened.push_back(b->gameObject().name());
  }
  return {{"count", chest->count}, {"opened", opened}, {"buttons", buttons}};
}

}  // namespace passline
