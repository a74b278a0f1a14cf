// The gameplay scene's interface: the HUD, the main menu, the end screens and the hidden
// chest, tutorial, rate-us and skin panels, wired into the UI manager and bound to the game's
// operations as a scene editor would bind them.
#include <string>

#include "content/rewards_screens.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "session/game_manager.h"
#include "session/tutorial_handler.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

// A button action that calls a game-manager operation, if the manager is there.
template <class F>
std::function<void()> onGame(F f) {
  return [f] {
    if (GameManager::instance) f(*GameManager::instance);
  };
}

void keyRow(UiKit& kit, pl::GameObject& parent, Vec2 at, Vec2 pos, std::vector<pl::Handle<pl::GameObject>>& out) {
  for (int i = 0; i < 3; ++i) {
    std::string name = "Key" + std::to_string(i + 1);
    pl::Image& slot = kit.image(parent, (name + "Slot").c_str(), "key", palette::shadow, at,
                                pos + Vec2(i * 84.0f, 0), Vec2(72, 72));
    pl::Image& key = kit.image(slot.gameObject(), name.c_str(), "key", palette::gold, anchor::centre, Vec2(0), Vec2(72, 72));
    out.push_back(&key.gameObject());
  }
}

void buildHud(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject& hud = kit.fill(canvas, "HUD");
  pl::Image& pill = kit.image(hud, "CoinPill", "rounded", palette::shadow, anchor::topRight, Vec2(-50, 100), Vec2(260, 96));
  kit.image(pill.gameObject(), "CoinIcon", "coin", palette::gold, pl::Vec2(0, 0.5f), Vec2(48, 0), Vec2(70, 70));
  pl::Text& coins = kit.text(pill.gameObject(), "CoinText", "0", 60, anchor::centre, Vec2(30, 0), Vec2(160, 90));
  ui.CoinText = &coins;
  ui.GamePlayLevelNumberText = &kit.text(hud, "GamePlayLevelNumberText", "Level 1", 64, anchor::top, Vec2(0, 100), Vec2(420, 100));
  keyRow(kit, hud, anchor::topLeft, Vec2(70, 100), ui.ChestKeys);
}

void buildGamePlayPanel(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject& panel = kit.fill(canvas, "GamePlayDialogue");
  pl::Text& nearMiss = kit.text(panel, "GamePlayNearMissText", "NEAR MISS!", 96, anchor::centre, Vec2(0, -420),
                                Vec2(800, 140), palette::orange);
  nearMiss.gameObject().setActive(false);
  ui.GamePlayNearMissText = &nearMiss;
  pl::Text& distance = kit.text(panel, "GamePlayDistanceDataText", "", 72, anchor::top, Vec2(0, 230), Vec2(700, 100));
  distance.gameObject().setActive(false);
  ui.GamePlayDistanceDataText = &distance;
  pl::Text& record = kit.text(panel, "GamePlayNewRecordText", "NEW RECORD!", 64, anchor::top, Vec2(0, 320),
                              Vec2(700, 90), palette::gold);
  record.gameObject().setActive(false);
  ui.GamePlayNewRecordText = &record;
  panel.setActive(false);
  ui.GamePlayDialogue = &panel;
}

void buildMainMenu(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject& menu = kit.fill(canvas, "MainMenuDialogue");
  kit.text(menu, "Title", "PASSLINE", 150, anchor::top, Vec2(0, 420), Vec2(1000, 190), palette::ink);
  kit.text(menu, "Subtitle", "Draw the pass. Beat the keeper.", 52, anchor::top, Vec2(0, 540), Vec2(1000, 80),
           pl::rgba255(255, 255, 255, 220), false);
  kit.button(menu, "PlayBtn", "PLAY", palette::green, anchor::bottom, Vec2(0, -380), Vec2(560, 170),
             onGame([](GameManager& g) { g.StartGame(); }));
  ui.MainMenuDialogue = &menu;
}

void buildGameOver(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "GameOver", Vec2(900, 900), &card);
  kit.text(*card, "GameOverTitle", "LEVEL FAILED", 96, anchor::top, Vec2(0, 150), Vec2(840, 130), palette::red);
  kit.text(*card, "GameOverHint", "Keep the path clear of opponents", 46, anchor::top, Vec2(0, 260), Vec2(840, 70),
           pl::rgba255(255, 255, 255, 210), false);
  kit.button(*card, "RetryBtn", "RETRY", palette::green, anchor::bottom, Vec2(0, -340), Vec2(560, 150),
             onGame([](GameManager& g) { g.RetryWithInterstitial(); }));
  pl::Button& skip = kit.button(*card, "GameOverSkipLevelBtn", "SKIP LEVEL", palette::purple, anchor::bottom,
                                Vec2(0, -150), Vec2(560, 130),
                                onGame([](GameManager& g) { g.ShowRewardedVideoSkipLevelGameOver(); }));
  ui.GameOverSkipLevelBtn = &skip;
  panel.setActive(false);
  ui.GameOver = &panel;
}

void buildLevelComplete(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "LevelComplete", Vec2(900, 1000), &card);
  kit.text(*card, "LevelCompleteTitle", "LEVEL COMPLETE", 92, anchor::top, Vec2(0, 150), Vec2(860, 130), palette::gold);
  pl::Image& pill = kit.image(*card, "LevelCompleteCoins", "rounded", palette::shadow, anchor::centre, Vec2(0, -80),
                              Vec2(420, 130));
  kit.image(pill.gameObject(), "CoinIcon", "coin", palette::gold, pl::Vec2(0, 0.5f), Vec2(75, 0), Vec2(96, 96));
  ui.LevelCompleteCointText = &kit.text(pill.gameObject(), "LevelCompleteCointText", "0", 80, anchor::centre,
                                        Vec2(40, 0), Vec2(260, 120));
  pl::Button& twice = kit.button(*card, "LevelCompleteDoubleCoinBtn", "x2 COINS", palette::purple, anchor::bottom,
                                 Vec2(0, -330), Vec2(560, 140),
                                 onGame([](GameManager& g) { g.ShowRewardedVideoDoubleCoinLevelComplete(); }));
  ui.LevelCompleteDoubleCoinBtn = &twice;
  kit.button(*card, "NextBtn", "NEXT", palette::green, anchor::bottom, Vec2(0, -150), Vec2(560, 140),
             onGame([](GameManager& g) { g.NextBtnWithInterstitial(); }));
  panel.setActive(false);
  ui.LevelComplete = &panel;
}

void buildTutorial(UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  // Not modal: the player draws on the pitch through it.
  pl::GameObject& panel = kit.fill(canvas, "TutorialDialgue");
  pl::Image& line = kit.image(panel, "TutorialLine", "rounded", pl::rgba255(255, 255, 255, 200), anchor::centre,
                              Vec2(0, 250), Vec2(520, 26));
  line.fillMethod = pl::FillMethod::Horizontal;
  kit.image(panel, "TutorialHand", "circle", pl::rgba255(255, 255, 255, 160), anchor::centre, Vec2(-280, 250),
            Vec2(90, 90));
  ui.TutorialText = &kit.text(panel, "TutorialText", "Draw a line to your team-mate", 58, anchor::centre,
                              Vec2(0, 380), Vec2(980, 90));
  panel.addComponent<TutorialHandler>().Line = &line;
  panel.setActive(false);
  ui.TutorialDialgue = &panel;
}

}  // namespace

void buildGamePlayUi(pl::Engine& e, UIManager& ui) {
  UiKit kit(e);
  pl::GameObject& canvas = kit.canvas("Canvas", 0);
  buildGamePlayPanel(kit, canvas, ui);
  buildMainMenu(kit, canvas, ui);
  buildTutorial(kit, canvas, ui);
  buildGameOver(kit, canvas, ui);
  buildLevelComplete(kit, canvas, ui);
  buildChestScreen(e, kit, canvas, ui);
  buildRateUsScreen(e, kit, canvas, ui);
  buildSkinScreen(e, kit, canvas, ui);
  // Over the panels, so the counter counts up and takes its coins in view of them.
  buildHud(kit, canvas, ui);
  buildCoinFlights(e, kit, canvas, ui);
}

}  // namespace passline::content
