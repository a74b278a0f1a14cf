// The gameplay scene's interface: the HUD, the main menu, the end screens and the hidden
// chest, tutorial, rate-us and skin panels, wired into the UI manager and bound to the game's
// operations as a scene editor would bind them.
#include <string>

#include "content/card_layout.h"
#include "content/intro_cards.h"
#include "content/rewards_screens.h"
#include "content/scenes.h"
#include "content/screen_fit.h"
#include "content/store_notice_ui.h"
#include "content/level_plate_dock.h"
#include "content/read_out_fit.h"
#include "content/ui_motion.h"
#include "content/ui_kit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"
#include "passing/path_refusal_marker.h"
#include "session/ambience_handler.h"
#include "session/game_manager.h"
#include "session/hud_handler.h"
#include "session/pause_handler.h"
#include "session/settings_handler.h"
#include "session/tutorial_handler.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

// Lays out three key places and appends the gold keys to `out` from left to right. The list is not
// cleared first, so passing one that already holds keys would make it longer than the row.
void keyRow(UiKit& kit, pl::GameObject& parent, Vec2 at, Vec2 pos, std::vector<pl::Handle<pl::GameObject>>& out) {
  for (int i = 0; i < 3; ++i) {
    std::string name = "Key" + std::to_string(i + 1);
    // Places are 78 apart and 68 wide, leaving gaps of 10: starting at 48, as in the HUD, they
    // begin at 48, 126 and 204. The dark slot is the parent and is not recorded, so hiding a gold
    // key leaves its empty place visible.
    pl::Image& slot = kit.image(parent, (name + "Slot").c_str(), "key", palette::shadow, at,
                                pos + Vec2(i * 78.0f, 0), Vec2(68, 68));
    pl::Image& key = kit.image(slot.gameObject(), name.c_str(), "key", palette::gold, anchor::centre, Vec2(0), Vec2(68, 68));
    out.push_back(&key.gameObject());
  }
}

// The side column under the top bar's pills: the pause button at the left, the level and its
// progress at the right, as wide as the key plate so that the menu's title clears them.
constexpr float kLevelPlateTop = 130;
constexpr float kSideColumn = 262;
// GOAL! stands below that column, over the stands; the shot's distance and record under it.
constexpr float kStampTop = kLevelPlateTop + 150;
constexpr float kStampHeight = 200;

// The top bar: chest keys at the left, the level in the middle, the coins at the right; in play
// the level moves under the coins (LevelPlateDock).
LevelPlateDock& buildHud(UiKit& kit, pl::GameObject& safe, UIManager& ui) {
  pl::GameObject& bar = kit.fill(safe, "HUD");
  // Room for six figures at a legible size.
  pl::Image& pill = kit.image(bar, "CoinPill", "rounded", palette::plate, anchor::topRight, Vec2(-24, 10), Vec2(330, 100));
  kit.image(pill.gameObject(), "CoinIcon", "coin", palette::gold, pl::Vec2(0, 0.5f), Vec2(50, 0), Vec2(70, 70));
  pl::Text& coins = kit.text(pill.gameObject(), "CoinText", "0", 60, pl::Vec2(1, 0.5f), Vec2(-14, 0), Vec2(196, 90));
  coins.gameObject().addComponent<FitText>();
  ui.CoinText = &coins;
  ui.GamePlayLevelNumberText = &kit.plated(bar, "GamePlayLevelNumberText", "Level 1", 56, anchor::top, Vec2(0, 10),
                                           Vec2(330, 100));
  LevelPlateDock& dock = bar.addComponent<LevelPlateDock>();
  dock.Plate = ui.GamePlayLevelNumberText->transform().parent()->gameObject().getComponent<pl::UiElement>();
  dock.MenuSpot = kit.node(bar, "LevelPlateMenuSpot", anchor::top, Vec2(0, 10), Vec2(330, 100)).getComponent<pl::UiElement>();
  dock.PlaySpot = kit.node(bar, "LevelPlatePlaySpot", anchor::topRight, Vec2(-24, kLevelPlateTop), Vec2(kSideColumn, 90))
                      .getComponent<pl::UiElement>();
  pl::Image& keys = kit.image(bar, "KeyPlate", "rounded", palette::plate, anchor::topLeft, Vec2(24, 10), Vec2(262, 100));
  keyRow(kit, keys.gameObject(), pl::Vec2(0, 0.5f), Vec2(48, 0), ui.ChestKeys);
  return dock;
}

// Why a drawn path was refused, shown at the spot on the pitch: a red cross in a white disc
// and the word above it. Nothing of it takes presses: the player draws again through it.
void buildPathRefusal(UiKit& kit, pl::GameObject& panel) {
  pl::GameObject& layer = kit.fill(panel, "PathRefusal");
  PathRefusalMarker& marker = layer.addComponent<PathRefusalMarker>();
  pl::GameObject& mark = kit.node(layer, "PathRefusalMark", anchor::centre, Vec2(0), Vec2(0, 0));
  pl::Image& disc = kit.image(mark, "PathRefusalDisc", "circle", palette::ink, anchor::centre, Vec2(0), Vec2(96, 96));
  kit.image(disc.gameObject(), "PathRefusalCross", "cross", palette::red, anchor::centre, Vec2(0),
                               Vec2(64, 64));
  marker.Reason = &kit.plated(mark, "PathRefusalText", PathRefusalMarker::kBlocked, 52, anchor::centre, Vec2(0, -112),
                              Vec2(2 * PathRefusalMarker::kHalfWidth, 84), palette::coral);
  std::vector<pl::Image*> images;
  mark.getComponentsInChildren(images, true);
  for (pl::Image* i : images) i->raycastTarget = false;
  marker.Mark = &mark;
}

// Where the level's progress bar stands: under the level's plate, in the middle or at the side
// with it (LevelPlateDock moves both).
struct ProgressPlaces {
  pl::UiElement* bar = nullptr;
  pl::UiElement* menu = nullptr;
  pl::UiElement* play = nullptr;
};

ProgressPlaces buildGamePlayPanel(UiKit& kit, pl::GameObject& safe, UIManager& ui, HudHandler& hud,
                                  PauseHandler& pause) {
  pl::GameObject& panel = kit.fill(safe, "GamePlayDialogue");
  ProgressPlaces places;
  places.play = kit.node(panel, "LevelProgressPlaySpot", anchor::topRight, Vec2(-24, kLevelPlateTop + 100),
                         Vec2(kSideColumn, 30)).getComponent<pl::UiElement>();
  places.menu = kit.node(panel, "LevelProgressMenuSpot", anchor::top, Vec2(0, 118), Vec2(kSideColumn, 30))
                    .getComponent<pl::UiElement>();
  pl::Image& track = kit.image(panel, "LevelProgress", "pill", palette::plate, anchor::topRight,
                               Vec2(-24, kLevelPlateTop + 100), Vec2(kSideColumn, 30));
  places.bar = track.gameObject().getComponent<pl::UiElement>();
  pl::Image& fill = kit.image(track.gameObject(), "LevelProgressFill", "pill", palette::gold, anchor::centre, Vec2(0),
                              Vec2(kSideColumn - 16, 18));
  fill.fillMethod = pl::FillMethod::Horizontal;
  fill.setFillAmount(0);
  hud.ProgressFill = &fill;
  kit.button(panel, "PauseBtn", "II", palette::blue, anchor::topLeft, Vec2(24, 130), Vec2(kMinControl, kMinControl),
             pl::bindCall(pause, "Pause"));
  pl::Text& nearMiss = kit.plated(panel, "GamePlayNearMissText", "NEAR MISS!", 90, anchor::centre, Vec2(0, -100),
                                  Vec2(700, 140), palette::amber);
  nearMiss.gameObject().setActive(false);
  ui.GamePlayNearMissText = &nearMiss;
  // The shot's distance and record read out under GOAL!, which stays up over the distance run.
  constexpr float kUnderTheStamp = kStampTop + kStampHeight + 24;
  pl::Text& distance = kit.plated(panel, "GamePlayDistanceDataText", "", 64, anchor::top, Vec2(0, kUnderTheStamp),
                                  Vec2(560, 100));
  distance.gameObject().setActive(false);
  ui.GamePlayDistanceDataText = &distance;
  pl::Text& record = kit.plated(panel, "GamePlayNewRecordText", "NEW RECORD!", 56, anchor::top, Vec2(0, kUnderTheStamp + 110),
                                Vec2(560, 90), palette::gold);
  record.gameObject().setActive(false);
  ui.GamePlayNewRecordText = &record;
  ReadOutFit& readOuts = panel.addComponent<ReadOutFit>();
  readOuts.Distance = distance.transform().parent()->gameObject().getComponent<pl::UiElement>();
  readOuts.Record = record.transform().parent()->gameObject().getComponent<pl::UiElement>();
  buildPathRefusal(kit, panel);
  // Under the top bar, over the stands: the goal's view below it shows the ball in the net.
  pl::Text& goal = kit.plated(panel, "GoalStampText", "GOAL!", 150, anchor::top, Vec2(0, kStampTop), Vec2(620, kStampHeight),
                              palette::gold);
  pl::GameObject& stamp = goal.transform().parent()->gameObject();
  stamp.setActive(false);
  hud.GoalStamp = &stamp;
  panel.setActive(false);
  ui.GamePlayDialogue = &panel;
  return places;
}

void buildMainMenu(UiKit& kit, pl::GameObject& safe, UIManager& ui, HudHandler& hud, SettingsHandler& settings) {
  pl::GameObject& menu = kit.fill(safe, "MainMenuDialogue");
  // The level waits behind the menu, so the menu keeps off it: the title in the strip under the
  // top bar, over the stands beyond the goal, and the buttons in a row below the ball-carrier
  // (the screens test holds every shape to it).
  kit.plated(menu, "Title", "PASSLINE", 84, anchor::top, Vec2(0, 116), Vec2(500, 100), palette::gold);
  pl::Text& bonus = kit.plated(menu, "BonusBanner", "BONUS LEVEL", 40, anchor::topLeft, Vec2(24, 116), Vec2(262, 72),
                               palette::amber);
  pl::GameObject& banner = bonus.gameObject().transform().parent()->gameObject();
  banner.setActive(false);
  hud.BonusBanner = &banner;
  // PLAY beside the middle, where a landscape screen's carrier stands, next to the gear; its left
  // edge stays clear of him whatever the row's height.
  kit.button(menu, "PlayBtn", "PLAY", palette::green, anchor::bottomRight, Vec2(-24 - kMenuControl - 16, -kMenuRowMargin),
             Vec2(470 - kMenuControl, kMenuControl),
             callOn<GameManager>(kit.engine(), "StartGame"));
  pl::Button& gear = kit.button(menu, "SettingsBtn", "", palette::blue, anchor::bottomRight, Vec2(-24, -kMenuRowMargin),
                               Vec2(kMenuControl, kMenuControl), pl::bindCall(settings, "Open"));
  kit.image(gear.gameObject(), "Gear", "ring", palette::ink, anchor::centre, Vec2(0), Vec2(92, 92));
  kit.image(gear.gameObject(), "GearHub", "circle", palette::ink, anchor::centre, Vec2(0), Vec2(36, 36));
  ui.MainMenuDialogue = &menu;
}

void buildSettings(UiKit& kit, pl::GameObject& safe, SettingsHandler& settings) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(safe, "SettingsDialogue", Vec2(860, 935), &card);
  // Landscape: the rows closer together, the version beside DONE.
  CardLayout& layout = panel.addComponent<CardLayout>();
  layout.setCard(*card, Vec2(1050, 760));
  pl::Text& title = kit.text(*card, "SettingsTitle", "SETTINGS", 90, anchor::top, Vec2(0, 50), Vec2(800, 120), palette::ink);
  layout.wide(title.gameObject(), {anchor::top, Vec2(0, 16), Vec2(800, 100), 1, 80});
  // One row a switch: its name at the left, its state on the button at the right.
  const auto row = [&](const char* label, const char* text, const char* button, const char* state, float y, float wide,
                       const char* toggle) {
    pl::Text& name = kit.text(*card, label, text, 64, anchor::topLeft, Vec2(90, y), Vec2(420, 150), palette::ink);
    name.align = pl::TextAlign::Left;
    layout.wide(name.gameObject(), {anchor::topLeft, Vec2(60, wide), Vec2(560, 150)});
    pl::Button& b = kit.button(*card, button, "ON", palette::green, anchor::topRight, Vec2(-70, y),
                               Vec2(240, kMinControl), pl::bindCall(settings, toggle));
    layout.wide(b.gameObject(), {anchor::topRight, Vec2(-60, wide), Vec2(240, kMinControl)});
    pl::GameObject& caption = b.gameObject().transform().child(0)->gameObject();
    caption.setName(state);  // the state dump names each switch's state
    return caption.getComponent<pl::Text>();
  };
  settings.SoundStateText = row("SoundLabel", "Sound", "SoundBtn", "SoundStateText", 170, 128, "ToggleSound");
  settings.MusicStateText = row("MusicLabel", "Music", "MusicBtn", "MusicStateText", 335, 280, "ToggleMusic");
  settings.MotionStateText = row("MotionLabel", "Less motion", "MotionBtn", "MotionStateText", 500, 432,
                                 "ToggleReducedMotion");
  pl::Text& version = kit.text(*card, "VersionText", std::string("Version ") + SettingsHandler::kVersion, 52, anchor::top,
                               Vec2(0, 663), Vec2(600, 60), pl::rgba255(200, 208, 226), false);
  layout.wide(version.gameObject(), {anchor::bottomLeft, Vec2(60, -60), Vec2(440, 60)});
  pl::Button& done = kit.button(*card, "SettingsCloseBtn", "DONE", palette::green, anchor::bottom, Vec2(0, -40),
                                Vec2(480, 150), pl::bindCall(settings, "Close"));
  layout.wide(done.gameObject(), {anchor::bottomRight, Vec2(-60, -12), Vec2(420, 150)});
  panel.setActive(false);
  settings.SettingsDialogue = &panel;
}

void buildPause(UiKit& kit, pl::GameObject& safe, PauseHandler& pause) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(safe, "PauseDialogue", Vec2(860, 730), &card);
  kit.text(*card, "PauseTitle", "PAUSED", 96, anchor::top, Vec2(0, 40), Vec2(800, 120), palette::ink);
  kit.button(*card, "ResumeBtn", "RESUME", palette::green, anchor::top, Vec2(0, 180), Vec2(560, 170),
             pl::bindCall(pause, "Resume"));
  kit.button(*card, "RestartBtn", "RESTART", palette::blue, anchor::top, Vec2(0, 370), Vec2(560, 150),
             pl::bindCall(pause, "Restart"));
  kit.button(*card, "HomeBtn", "HOME", palette::grey, anchor::top, Vec2(0, 540), Vec2(560, 150),
             pl::bindCall(pause, "Home"));
  panel.setActive(false);
  pause.PauseDialogue = &panel;
}

void buildGameOver(UiKit& kit, pl::GameObject& safe, UIManager& ui, HudHandler& hud) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(safe, "GameOver", Vec2(900, 760), &card);
  kit.text(*card, "GameOverTitle", "LEVEL FAILED", 80, anchor::top, Vec2(0, 28), Vec2(840, 100), palette::coral);
  // What happened, as a picture beside a title, and a tip below: the cause's own, set when
  // the card opens.
  pl::Image& badge = kit.image(*card, "GameOverBadge", "circle", pl::rgba255(44, 62, 102), anchor::topLeft, Vec2(40, 138),
                               Vec2(116, 116));
  hud.GameOverIcon = &kit.image(badge.gameObject(), "GameOverIcon", "circle", palette::ink, anchor::centre, Vec2(0),
                                Vec2(76, 76));
  pl::Text& reason = kit.text(*card, "GameOverReasonText", "", 60, anchor::topLeft, Vec2(180, 138), Vec2(690, 116),
                              palette::ink);
  reason.align = pl::TextAlign::Left;
  hud.GameOverReasonText = &reason;
  pl::Text& hint = kit.text(*card, "GameOverHint", "", 44, anchor::top, Vec2(0, 270), Vec2(820, 104),
                            pl::rgba255(200, 208, 226), false);
  hud.GameOverHintText = &hint;
  kit.button(*card, "RetryBtn", "RETRY", palette::green, anchor::bottom, Vec2(0, -200), Vec2(560, 170),
             callOn<GameManager>(kit.engine(), "RetryWithInterstitial"));
  pl::Button& skip = kit.button(*card, "GameOverSkipLevelBtn", "SKIP LEVEL", palette::purple, anchor::bottom,
                                Vec2(0, -30), Vec2(560, 150),
                                callOn<GameManager>(kit.engine(), "ShowRewardedVideoSkipLevelGameOver"));
  ui.GameOverSkipLevelBtn = &skip;
  hud.SkipLevelLabel = skip.gameObject().transform().child(0)->gameObject().getComponent<pl::Text>();
  panel.setActive(false);
  ui.GameOver = &panel;
}

void buildLevelComplete(UiKit& kit, pl::GameObject& safe, UIManager& ui, HudHandler& hud) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(safe, "LevelComplete", Vec2(900, 760), &card);
  kit.text(*card, "LevelCompleteTitle", "LEVEL COMPLETE", 88, anchor::top, Vec2(0, 36), Vec2(860, 110), palette::gold);
  for (int i = 0; i < 3; ++i) {
    const float lift = i == 1 ? -20.0f : 0.0f;
    pl::Image& star = kit.image(*card, ("Star" + std::to_string(i + 1) + "Image").c_str(), "star", palette::gold,
                                anchor::top, Vec2((i - 1) * 170.0f, 165 + lift), Vec2(130, 130));
    hud.Stars.push_back(&star);
    // Glints round the star, put away until it lights: small stars at the four diagonals.
    pl::GameObject& glints = kit.node(*card, "StarSparkles", anchor::top, Vec2((i - 1) * 170.0f, 165 + lift),
                                      Vec2(130, 130));
    for (int k = 0; k < 4; ++k) {
      const Vec2 out((k % 2 ? 1.0f : -1.0f) * 78, (k / 2 ? 1.0f : -1.0f) * 78);
      kit.image(glints, "Glint", k % 2 ? "star" : "circle", pl::rgba255(255, 246, 200), anchor::centre, out,
                Vec2(k % 2 ? 34.0f : 18.0f)).raycastTarget = false;
    }
    glints.setActive(false);
    hud.StarSparkles.push_back(&glints);
  }
  pl::Image& pill = kit.image(*card, "LevelCompleteCoins", "rounded", palette::shadow, anchor::top, Vec2(0, 320),
                              Vec2(420, 110));
  kit.image(pill.gameObject(), "CoinIcon", "coin", palette::gold, pl::Vec2(0, 0.5f), Vec2(70, 0), Vec2(90, 90));
  ui.LevelCompleteCointText = &kit.text(pill.gameObject(), "LevelCompleteCointText", "0", 76, pl::Vec2(1, 0.5f),
                                        Vec2(-30, 0), Vec2(220, 110));
  ui.LevelCompleteCointText->gameObject().addComponent<FitText>();
  pl::Button& twice = kit.button(*card, "LevelCompleteDoubleCoinBtn", "x2 COINS", palette::purple, anchor::bottom,
                                 Vec2(-205, -30), Vec2(380, 160),
                                 callOn<GameManager>(kit.engine(), "ShowRewardedVideoDoubleCoinLevelComplete"));
  ui.LevelCompleteDoubleCoinBtn = &twice;
  hud.DoubleCoinLabel = twice.gameObject().transform().child(0)->gameObject().getComponent<pl::Text>();
  kit.button(*card, "NextBtn", "NEXT", palette::green, anchor::bottom, Vec2(205, -30), Vec2(380, 160),
             // The key row this win filled opens its chest before the player leaves: NEXT taken
             // before the chest check runs the check now, and the next press goes on.
             callOn<GameManager>(kit.engine(), "NextBtnOrChest"));
  // Over the card: confetti, put away until the burst.
  const pl::Color colours[] = {palette::gold, palette::coral, pl::rgba255(90, 200, 255), pl::rgba255(140, 230, 120),
                               pl::rgba255(255, 255, 255)};
  for (int i = 0; i < 28; ++i) {
    pl::Image& bit = kit.image(panel, "Confetti", "rounded", colours[i % 5], anchor::centre, Vec2(0),
                               i % 2 ? Vec2(22, 34) : Vec2(30, 18));
    bit.gameObject().setActive(false);
    hud.Confetti.push_back(&bit.gameObject());
  }
  panel.setActive(false);
  ui.LevelComplete = &panel;
}

void buildTutorial(UiKit& kit, pl::GameObject& safe, UIManager& ui, HudHandler& hud) {
  // Not modal: the player draws on the pitch through it.
  pl::GameObject& panel = kit.fill(safe, "TutorialDialgue");
  pl::GameObject& hint = kit.fill(panel, "TutorialHint");
  TutorialHandler& handler = panel.addComponent<TutorialHandler>();
  for (int i = 0; i < 9; ++i) {
    pl::Image& dot = kit.image(hint, "TrailDot", "circle", pl::rgba255(255, 255, 255, 220), anchor::centre, Vec2(0),
                               Vec2(30, 30));
    handler.Trail.push_back(&dot.gameObject());
  }
  // The finger: a tip in a ring, as tap hints are drawn.
  pl::Image& hand = kit.image(hint, "TutorialHand", "ring", pl::rgba255(255, 255, 255), anchor::centre, Vec2(0),
                              Vec2(120, 120));
  kit.image(hand.gameObject(), "Fingertip", "circle", pl::rgba255(255, 255, 255, 230), anchor::centre, Vec2(0),
            Vec2(64, 64));
  handler.Hand = &hand.gameObject();
  // The hint's clock: its fill amount runs 0 to 1 again and again; it draws nothing.
  pl::Image& line = kit.image(panel, "TutorialLine", "", pl::rgba255(0, 0, 0, 0), anchor::centre, Vec2(0), Vec2(1, 1));
  line.fillMethod = pl::FillMethod::Horizontal;
  handler.Line = &line;
  // Beside the ball-carrier, not over him: he stands at the bottom's middle on every screen.
  ui.TutorialText = &kit.plated(hint, "TutorialText", "Draw a pass", 46, anchor::bottomRight,
                                Vec2(-24, -30), Vec2(480, 96));
  // The spring board's lesson: under the hand, which rests on the player on the board.
  pl::Text& spring = kit.plated(hint, "SpringTutorialText", "Pass onto the spring", 46, anchor::centre, Vec2(0),
                                Vec2(520, 96));
  handler.SpringCaption = &spring.transform().parent()->gameObject();
  handler.SpringCaption->setActive(false);
  hud.TutorialHint = &hint;
  panel.setActive(false);
  ui.TutorialDialgue = &panel;
}

}  // namespace

void buildGamePlayUi(pl::Engine& e, UIManager& ui) {
  UiKit kit(e);
  pl::GameObject& canvas = kit.canvas("Canvas", 0);
  pl::GameObject& safe = kit.fill(canvas, "SafeArea");
  ScreenFit& fit = canvas.addComponent<ScreenFit>();
  fit.Target = canvas.getComponent<pl::Canvas>();
  fit.SafeArea = safe.getComponent<pl::UiElement>();
  fit.fit();
  HudHandler& hud = e.createObject("HudHandler").addComponent<HudHandler>();
  e.createObject("AmbienceHandler").addComponent<AmbienceHandler>();
  PauseHandler& pause = e.createObject("PauseHandler").addComponent<PauseHandler>();
  SettingsHandler& settings = e.createObject("SettingsHandler").addComponent<SettingsHandler>();
  const ProgressPlaces progress = buildGamePlayPanel(kit, safe, ui, hud, pause);
  buildMainMenu(kit, safe, ui, hud, settings);
  buildTutorial(kit, safe, ui, hud);
  buildGameOver(kit, safe, ui, hud);
  buildLevelComplete(kit, safe, ui, hud);
  buildChestScreen(e, kit, safe, ui);
  buildRateUsScreen(e, kit, safe, ui);
  buildSkinScreen(e, kit, safe, ui);
  buildSettings(kit, safe, settings);
  buildIntroCards(e, kit, safe);
  // Over the panels, so the counter counts up and takes its coins in view of them.
  LevelPlateDock& dock = buildHud(kit, safe, ui);
  dock.PlayPanel = ui.GamePlayDialogue;
  dock.Progress = progress.bar;
  dock.ProgressMenuSpot = progress.menu;
  dock.ProgressPlaySpot = progress.play;
  buildStoreNotice(e, kit, safe);
  buildPause(kit, safe, pause);
  buildCoinFlights(e, kit, safe, ui);
  // Over everything: the scene fades in from the loading screen's colour.
  pl::GameObject& fade = kit.fill(canvas, "SceneFade");
  fade.getComponent<pl::UiElement>()->stretch(-4000, -4000, -4000, -4000);
  fade.addComponent<pl::Image>("", kLoadingColour).raycastTarget = false;
  fade.addComponent<FadeOut>();
}

}  // namespace passline::content
