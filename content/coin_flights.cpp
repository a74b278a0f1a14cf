// The coins that fly into the HUD's coin counter: the pooled coin, where the flights leave and
// land, and the handler that flies them.
#include "content/rewards_screens.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "rewards/currency_animation_handler.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

constexpr float kCoinSize = 70;  // as big as the counter's coin icon

// A point at the middle of an icon placed by its left edge (the icons sit in their pills so).
pl::Transform* middleOf(UiKit& kit, pl::GameObject* icon, const char* name) {
  if (!icon || !icon->parentObject()) return nullptr;
  pl::GameObject& at = kit.node(*icon, name, anchor::centre, Vec2(0), Vec2(1));
  return &at.transform();
}

pl::GameObject* below(pl::Engine& e, const char* root, const char* path) {
  pl::GameObject* r = e.findIncludingInactive(root);
  return r ? r->findChild(path) : nullptr;
}

}  // namespace

void buildCoinFlights(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject& coin = kit.node(canvas, "FlyingCoin", anchor::centre, Vec2(0), Vec2(kCoinSize));
  kit.image(coin, "Face", "coin", palette::gold, anchor::centre, Vec2(0), Vec2(kCoinSize));
  coin.setActive(false);

  pl::GameObject& holder = e.createObject("CurrencyAnimationHandler");
  holder.setActive(false);  // woken once wired: it fills its pool on creation
  pl::AudioSource& chime = holder.addComponent<pl::AudioSource>();
  CurrencyAnimationHandler& flights = holder.addComponent<CurrencyAnimationHandler>();
  flights.CoinTemplate = &coin;
  flights.CoinTotalCreation = 6;
  pl::GameObject* counterIcon = below(e, "HUD", "CoinPill/CoinIcon");
  pl::GameObject* panelIcon = below(e, "LevelComplete", "Card/LevelCompleteCoins/CoinIcon");
  flights.CounterIcon = counterIcon ? &counterIcon->transform() : nullptr;
  flights.CoinTarget = middleOf(kit, counterIcon, "CoinLanding");
  flights.CoinInitialParent = middleOf(kit, panelIcon, "CoinLaunch");
  flights.Target = flights.CoinTarget;
  if (pl::GameObject* spread = below(e, "ChestDialogue", "Card/CoinSpread/SpreadCoin"))
    flights.CoinImage = spread->getComponent<pl::Image>();
  // This layout's units: the parents are plain canvas points, so sizes are the coin's own
  // scale and the start drift is in canvas units.
  flights.BurstStartScale = 1.5f;
  flights.BurstEndScale = 1.0f;
  flights.BurstDrift = Vec2(40, 10);
  flights.ArcHeight = 90;
  // The counter's coin icon, seen from the counter text: its left edge is 130 left of the
  // pill's middle, the text 30 right of it, and the icon is 70 wide.
  flights.PickUpTargetPos = pl::Vec3(-130 + 48 + kCoinSize / 2 - 30, 0, 0);
  flights.PickUpTargetSize = pl::Vec3(1);
  flights.AS = &chime;
  holder.setActive(true);
  (void)ui;
}

}  // namespace passline::content
