// The chest: nine face-down reward cards that change places each time the chest opens, three
// of which the player turns over; the coins won fan out of the chest into the counter on the
// way out.
#include <string>

#include "audio/sound_manager.h"
#include "content/card_layout.h"
#include "content/rewards_screens.h"
#include "content/skin_kits.h"
#include "content/ui_motion.h"
#include "platform/core/engine.h"
#include "rewards/btn_rewards.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "session/enable_disable_events.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

constexpr Vec2 kCardSize(860, 1400);
constexpr Vec2 kRewardSize(230, 270);
// Landscape: the cards on the left (at 187 x 220, still a finger's size), the title, the picks
// left and CONTINUE in a column on the right.
constexpr Vec2 kWideCardSize(1050, 760);
constexpr Vec2 kGridSize(780, 860);
constexpr float kWideGridScale = 0.814f;
constexpr float kWideColumn = 690, kWideColumnWidth = 330;

struct Reward {
  bool coins, gems, character;
  double amount;
};

// Rewards stay with their cards; the shuffle only moves the cards.
constexpr Reward kRewards[] = {
    {true, false, false, 50},  {true, false, false, 100}, {false, true, false, 5},
    {true, false, false, 250}, {false, false, true, 0},   {false, true, false, 10},
    {true, false, true, 25},   {true, true, false, 30},   {true, false, false, 150},
};

void rewardFace(UiKit& kit, pl::GameObject& face, const Reward& r) {
  const bool two = (r.coins || r.gems) && (r.character || (r.coins && r.gems));
  float y = two ? -55.0f : -20.0f;
  auto amountRow = [&](const char* sprite, pl::Color tint) {
    kit.image(face, "Icon", sprite, tint, anchor::centre, Vec2(-50, y), Vec2(80, 80));
    kit.text(face, "Amount", std::to_string(static_cast<int>(r.amount)), 54, anchor::centre, Vec2(40, y),
             Vec2(120, 70), palette::ink);
    y += 100;
  };
  if (r.coins) amountRow("coin", palette::gold);
  if (r.gems) amountRow("gem", palette::ink);
  if (r.character) {
    kitPicture(kit, face, "Kit", skinCatalogue()[2][0], Vec2(0, two ? y - 10 : -30), two ? 70 : 120);
    kit.text(face, "Label", "NEW KIT", 36, anchor::bottom, Vec2(0, -14), Vec2(220, 50), palette::ink);
  }
}

BtnRewards& rewardCard(UiKit& kit, pl::GameObject& grid, int i, const Reward& r) {
  const Vec2 pos((i % 3 - 1) * 255.0f, (i / 3 - 1) * 295.0f);
  pl::Button& b = kit.button(grid, "Reward", "", pl::rgba255(0, 0, 0, 0), anchor::centre, pos, kRewardSize, {});
  pl::GameObject& go = b.gameObject();
  BtnRewards& reward = go.addComponent<BtnRewards>();
  reward.coins = r.coins;
  reward.gems = r.gems;
  reward.character = r.character;
  reward.amount = r.amount;

  pl::Image& back = kit.image(go, "ClosedFace", "rounded", palette::purple, anchor::centre, Vec2(0), kRewardSize);
  kit.image(back.gameObject(), "Inner", "rounded", pl::rgba255(120, 66, 196), anchor::centre, Vec2(0),
            kRewardSize - Vec2(26));
  kit.text(back.gameObject(), "Mark", "?", 130, anchor::centre, Vec2(0, -6), Vec2(200, 160), palette::ink);
  reward.ClosedFace = &back.gameObject();

  pl::Image& face = kit.image(go, "RewardImage", "rounded", pl::rgba255(36, 120, 190), anchor::centre, Vec2(0), kRewardSize);
  rewardFace(kit, face.gameObject(), r);
  face.gameObject().setActive(false);
  reward.RewardImage = &face;
  b.addCall(reward, "GiveRewardBtn");
  // The card's sound when it turns over, not on a press that opens nothing.
  if (SoundManager* sounds = kit.engine().findObjectOfType<SoundManager>()) reward.RewardAddOn.add(*sounds, "PlayCardSound");
  return reward;
}

}  // namespace

void buildChestScreen(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "ChestDialogue", kCardSize, &card);
  CardLayout& layout = panel.addComponent<CardLayout>();
  layout.setCard(*card, kWideCardSize);
  pl::Text& title = kit.text(*card, "ChestTitle", "CHEST!", 96, anchor::top, Vec2(0, 90), Vec2(800, 120), palette::gold);
  layout.wide(title.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 90), Vec2(kWideColumnWidth, 110), 1, 72});
  pl::Text& opens = kit.text(*card, "ChestOpensText", "Pick 3 rewards", 50, anchor::top, Vec2(0, 205), Vec2(800, 70),
                             palette::ink, false);
  layout.wide(opens.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 230), Vec2(kWideColumnWidth, 120), 1, 44});
  // The gems the player holds, rolling up as a gem card turns over.
  pl::Image& gems = kit.image(*card, "ChestGemPill", "rounded", palette::shadow, anchor::topLeft, Vec2(30, 24),
                              Vec2(210, 80));
  layout.wide(gems.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 390), Vec2(kWideColumnWidth, 90)});
  kit.image(gems.gameObject(), "GemIcon", "gem", palette::ink, pl::Vec2(0, 0.5f), Vec2(44, 0), Vec2(60, 60));
  pl::Text& gemCount = kit.text(gems.gameObject(), "ChestGemsText", "0", 54, pl::Vec2(1, 0.5f), Vec2(-18, 0),
                                Vec2(120, 80), palette::ink);
  gemCount.align = pl::TextAlign::Right;
  gemCount.gameObject().addComponent<RollingNumber>().Source = [] {
    const GameCurrencyHandler* wallet = pl::service<GameCurrencyHandler>();
    return wallet ? wallet->Gems : 0;
  };
  // The shuffle moves the cards inside the grid; the layouts move and scale the grid alone.
  pl::GameObject& grid = kit.node(*card, "Rewards", anchor::centre, Vec2(0, 30), kGridSize);
  layout.wide(grid, {anchor::topLeft, Vec2(30, (kWideCardSize.y - kGridSize.y * kWideGridScale) / 2), kGridSize,
                     kWideGridScale});

  pl::GameObject& holder = e.createObject("BucketRewards");
  holder.setActive(false);  // woken once its cards are wired: it names them on creation
  BucketRewards& chest = holder.addComponent<BucketRewards>();
  for (int i = 0; i < static_cast<int>(std::size(kRewards)); ++i) chest.BucketBtns.push_back(&rewardCard(kit, grid, i, kRewards[i]));

  // The coins fan out of the middle of the chest on the way out.
  pl::GameObject& spread = kit.fill(*card, "CoinSpread");
  pl::Image& coin = kit.image(spread, "SpreadCoin", "coin", palette::gold, anchor::centre, Vec2(0, 20), Vec2(64, 64));
  coin.gameObject().setActive(false);
  layout.wide(coin.gameObject(), {anchor::centre, Vec2(30 + kGridSize.x * kWideGridScale / 2 - kWideCardSize.x / 2, 0),
                                  Vec2(64, 64)});

  pl::Button& go = kit.button(*card, "ChestContinueBtn", "CONTINUE", palette::green, anchor::bottom, Vec2(0, -60),
                              Vec2(480, 150), pl::bindCall(chest, "ContinueBtnClicked"));
  layout.wide(go.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 560), Vec2(kWideColumnWidth, 150)});
  chest.ContinueBtn = &go;
  chest.Panel = &panel;
  chest.OpensText = &opens;
  holder.setActive(true);

  panel.setActive(false);
  // Every showing of the chest panel opens a new chest.
  panel.addComponent<EnableDisableEvents>().EnableAction.add(chest, "OpenChest");
  ui.ChestDialogue = &panel;
}

}  // namespace passline::content
