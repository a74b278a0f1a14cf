// The skin screen: a card with the chest keys, a paged scroll view of kits (one page per skin
// type), the page's name, dots and its roulette or hint, and the button on the main menu that
// opens it; with the skin manager that runs it.
#include <string>

#include "content/card_layout.h"
#include "content/rewards_screens.h"
#include "content/screen_fit.h"
#include "content/skin_kits.h"
#include "platform/core/engine.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_element.h"
#include "rewards/button_info.h"
#include "rewards/skin_manager.h"
#include "rewards/team_kit_dresser.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

constexpr Vec2 kCardSize(860, 1520);
// Landscape: the title, keys, page turns and roulette in a column on the left, the page's name
// over its kits on the right, in shorter slots, so that the page is drawn large enough for the
// kits' names to be read.
constexpr Vec2 kWideCardSize(1050, 760);
constexpr float kWideColumn = 20, kWideColumnWidth = 320;  // the left column
constexpr float kWideRight = 350, kWideRightWidth = 690;   // the page's side
constexpr float kWideViewScale = 0.84f;
constexpr float kWideNameSize = 50;  // in the smaller page: 14 points again
constexpr float kNameSize = 44;  // 14 points and more at every shape
constexpr Vec2 kViewSize(800, 820);
constexpr Vec2 kButtonSize(240, 390);
constexpr Vec2 kWideButtonSize(240, 320);
constexpr float kRowPitch = 410, kWideRowPitch = 340;
constexpr pl::Color kSlot = pl::rgba255(44, 64, 106);

ButtonInfo& skinButton(UiKit& kit, CardLayout& layout, pl::GameObject& page, int type, int number, const SkinKit& skin) {
  const float column = (number % 3 - 1) * 265.0f, row = static_cast<float>(number / 3) - 0.5f;
  pl::Button& b = kit.button(page, "Skin", "", kSlot, anchor::centre, Vec2(column, row * kRowPitch), kButtonSize, {});
  pl::GameObject& go = b.gameObject();
  layout.wide(go, {anchor::centre, Vec2(column, row * kWideRowPitch), kWideButtonSize});
  layout.wide(kitPicture(kit, go, "Kit", skin, Vec2(0, -30), 190), {anchor::centre, Vec2(0, -50), Vec2(190, 247), 0.9f});
  ButtonInfo& info = go.addComponent<ButtonInfo>();
  // Lock: the kit dimmed under a padlock.
  pl::Image& lock = kit.image(go, "LockImage", "rounded", pl::rgba255(8, 14, 30, 175), anchor::centre, Vec2(0), kButtonSize);
  layout.wide(lock.gameObject(), {anchor::centre, Vec2(0), kWideButtonSize});
  kit.image(lock.gameObject(), "Padlock", "lock", pl::rgba255(235, 238, 245), anchor::centre, Vec2(0, -20), Vec2(96, 96));
  info.LockImage = &lock;
  // Over the lock's shade: a kit's name reads the same locked or not. Its box is a little wider
  // than the slot (the gap between slots is wider still) so the longest name keeps its size.
  pl::Text& name = kit.text(go, "KitName", skin.name, kNameSize, anchor::bottom, Vec2(0, -24), Vec2(256, 58), palette::ink,
                            false);
  layout.wide(name.gameObject(), {anchor::bottom, Vec2(0, -10), Vec2(256, 62), 1, kWideNameSize});
  pl::Image& flash = kit.image(go, "AnimationImage", "rounded", pl::rgba255(255, 214, 60, 130), anchor::centre, Vec2(0),
                               kButtonSize + Vec2(14));
  layout.wide(flash.gameObject(), {anchor::centre, Vec2(0), kWideButtonSize + Vec2(14)});
  flash.gameObject().setActive(false);
  info.AnimationImage = &flash;
  if (type == SkinManager::kRewardedPage) {
    // The badge holds the play mark and the press counter, so both go when the kit unlocks.
    pl::Image& video = kit.image(go, "RewardedVideo", "", pl::rgba255(0, 0, 0, 0), anchor::centre, Vec2(0), kButtonSize);
    layout.wide(video.gameObject(), {anchor::centre, Vec2(0), kWideButtonSize});
    pl::Image& play = kit.image(video.gameObject(), "PlayBadge", "circle", palette::purple, anchor::topLeft, Vec2(8, 8),
                                Vec2(76, 76));
    kit.image(play.gameObject(), "PlayIcon", "play", palette::ink, anchor::centre, Vec2(4, 0), Vec2(40, 40));
    info.RewardedVideo = &video;
    pl::Image& pill = kit.image(video.gameObject(), "CounterPill", "pill", palette::purple, anchor::centre, Vec2(0, 70),
                                Vec2(130, 58));
    layout.wide(pill.gameObject(), {anchor::centre, Vec2(0, 30), Vec2(130, 58)});
    info.RewardedVideoText = &kit.text(pill.gameObject(), "RewardedVideoText", "0/3", kNameSize, anchor::centre, Vec2(0),
                                       Vec2(130, 58));
    b.addCall(info, "SelectBtn").addCall(info, "RewardedVideoBtn");
  } else {
    b.addCall(info, "SelectBtn");
  }
  // The kit the team wears, in words as well as a tick.
  pl::Image& chosen = kit.image(go, "SelectedImage", "pill", palette::green, anchor::top, Vec2(0, 8), Vec2(228, 58));
  kit.image(chosen.gameObject(), "Tick", "check", palette::ink, pl::Vec2(0, 0.5f), Vec2(14, 0), Vec2(36, 36));
  pl::Text& worn = kit.text(chosen.gameObject(), "EquippedText", "WORN", kNameSize, pl::Vec2(1, 0.5f), Vec2(-12, 0),
                            Vec2(168, 58));
  layout.wide(worn.gameObject(), {pl::Vec2(1, 0.5f), Vec2(-12, 0), Vec2(168, 58), 1, kWideNameSize});
  chosen.gameObject().setActive(false);
  info.SelectedImage = &chosen;
  return info;
}

// The page's name, dots and roulette or hint: shown only while its page is.
pl::GameObject& pageInfo(UiKit& kit, CardLayout& layout, pl::GameObject& card, int page, int pages,
                         const SkinPage& about, SkinManager& skins, pl::Handle<pl::Button>& roulette) {
  pl::GameObject& info = kit.fill(card, ("PageInfo" + std::to_string(page)).c_str());
  pl::Text& title = kit.text(info, "PageTitle", about.title, 64, anchor::top, Vec2(0, 250), Vec2(460, 90), palette::gold);
  layout.wide(title.gameObject(), {anchor::topLeft, Vec2(kWideRight + 10, 30), Vec2(440, 80), 1, 56});
  for (int i = 0; i < pages; ++i) {
    const float offset = (i - (pages - 1) / 2.0f) * 40.0f;
    pl::Image& dot = kit.image(info, "Dot", "circle", i == page ? palette::gold : pl::rgba255(255, 255, 255, 70),
                               anchor::top, Vec2(offset, 352), Vec2(22, 22));
    layout.wide(dot.gameObject(), {anchor::topLeft, Vec2(kWideRight + 230 - 11 + offset, 128), Vec2(22, 22)});
  }
  if (about.roulette) {
    // A spin costs nothing: the button says so.
    pl::Button& spin = kit.button(info, "SkinRouletteBtn", "FREE SPIN", palette::orange, anchor::bottom, Vec2(0, -110),
                                  Vec2(480, 150), pl::bindCall(skins, "UnlockSkinRandomBtn"));
    layout.wide(spin.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 465), Vec2(kWideColumnWidth, 150)});
    roulette = &spin;
  }
  pl::Text& hint = kit.text(info, "PageHint", about.hint, kNameSize, anchor::bottom, Vec2(0, about.roulette ? -46 : -120),
                            Vec2(800, 60), pl::rgba255(255, 255, 255, 200), false);
  // Under the roulette, or in its place on a page without one.
  layout.wide(hint.gameObject(), about.roulette
                                     ? UiPlace{anchor::topLeft, Vec2(kWideColumn, 625), Vec2(kWideColumnWidth, 120)}
                                     : UiPlace{anchor::topLeft, Vec2(kWideColumn, 465), Vec2(kWideColumnWidth, 150)});
  return info;
}

}  // namespace

void buildSkinScreen(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  const SkinCatalogue& kits = skinCatalogue();
  const auto& pages = skinPages();
  // Made inactive and woken once its pages are wired: it names and badges them on creation.
  pl::GameObject& manager = e.createObject("SkinManager");
  manager.setActive(false);
  SkinManager& skins = manager.addComponent<SkinManager>();

  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "SkinSelectionDialogue", kCardSize, &card);
  CardLayout& layout = panel.addComponent<CardLayout>();
  layout.setCard(*card, kWideCardSize);
  pl::Text& title = kit.text(*card, "SkinTitle", "KITS", 90, anchor::top, Vec2(0, 110), Vec2(500, 110), palette::ink);
  layout.wide(title.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 16), Vec2(kWideColumnWidth, 104), 1, 80});
  for (int i = 0; i < 3; ++i) {
    std::string name = "Key" + std::to_string(i + 1);
    pl::Image& slot = kit.image(*card, (name + "Slot").c_str(), "key", palette::shadow, anchor::topLeft,
                                Vec2(70 + i * 64.0f, 110), Vec2(56, 56));
    layout.wide(slot.gameObject(), {anchor::topLeft, Vec2(kWideColumn + kWideColumnWidth / 2 - 92 + i * 64.0f, 126),
                                    Vec2(56, 56)});
    pl::Image& key = kit.image(slot.gameObject(), name.c_str(), "key", palette::gold, anchor::centre, Vec2(0), Vec2(56, 56));
    ui.SkinSelectionChestKeys.push_back(&key.gameObject());
  }
  // What the keys are for, over them.
  pl::Text& keysLine = kit.text(*card, "SkinKeysText", "3 keys open a chest", kNameSize, anchor::topLeft, Vec2(40, 46),
                                Vec2(520, 56), pl::rgba255(255, 214, 90), false);
  keysLine.align = pl::TextAlign::Left;
  layout.wide(keysLine.gameObject(), {anchor::topLeft, Vec2(kWideColumn, 188), Vec2(kWideColumnWidth, 104)});
  pl::Button& close = kit.button(*card, "SkinCloseBtn", "", palette::red, anchor::topRight, Vec2(-30, 30), Vec2(150, 150),
                                 pl::bindCall(skins, "CloseSkinSelection"));
  kit.image(close.gameObject(), "Cross", "cross", palette::ink, anchor::centre, Vec2(0), Vec2(64, 64));

  pl::GameObject& view = kit.node(*card, "SkinPages", anchor::centre, Vec2(0, 60), kViewSize);
  // The slots' two rows from under the close button down.
  const float rowsTop = kViewSize.y / 2 - kWideRowPitch / 2 - kWideButtonSize.y / 2;
  layout.wide(view, {anchor::topLeft, Vec2(kWideRight + (kWideRightWidth - kViewSize.x * kWideViewScale) / 2,
                                           192 - rowsTop * kWideViewScale),
                     kViewSize, kWideViewScale});
  pl::ScrollView& scroll = view.addComponent<pl::ScrollView>();

  skins.skinsbuttons.resize(kits.size());
  skins.RouletteButtons.resize(kits.size());
  for (int t = 0; t < static_cast<int>(kits.size()); ++t) {
    pl::GameObject& page = kit.fill(view, ("Page" + std::to_string(t)).c_str());
    for (int n = 0; n < static_cast<int>(kits[t].size()); ++n)
      skins.skinsbuttons[t].btn.push_back(&skinButton(kit, layout, page, t, n, kits[t][n]).gameObject());
    skins.ScrollCharacterSkinButtons.push_back(
        &pageInfo(kit, layout, *card, t, static_cast<int>(kits.size()), pages[t], skins, skins.RouletteButtons[t]));
  }
  for (float side : {-1.0f, 1.0f}) {
    pl::Button& turn = kit.button(*card, side < 0 ? "SkinPrevBtn" : "SkinNextBtn", side < 0 ? "<" : ">", palette::blue,
                                  anchor::top, Vec2(side * 335, 225), Vec2(150, 150),
                                  pl::bindCall(scroll, side < 0 ? "previousPage" : "nextPage"));
    layout.wide(turn.gameObject(), {anchor::topLeft, Vec2(side < 0 ? kWideColumn : kWideColumn + kWideColumnWidth - 150, 302),
                                    Vec2(150, 150)});
  }
  skins.scrollsnap = &scroll;
  // The managers made before the interface (their create hooks run once the scene is built).
  if (pl::GameObject* keys = e.findIncludingInactive("GameKeys")) skins.GK = keys->getComponent<GameKeys>();
  if (pl::GameObject* gm = e.findIncludingInactive("GameManager")) skins.GM = gm->getComponent<GameManager>();
  if (pl::GameObject* d = e.findIncludingInactive("TeamKitDresser")) skins.Dresser = d->getComponent<TeamKitDresser>();
  skins.UI = &ui;
  scroll.onPageChanged.add(skins, "ScrollUpdate");
  manager.setActive(true);
  panel.setActive(false);
  ui.SkinSelectionDialogue = &panel;

  // The way in, on the main menu.
  if (ui.MainMenuDialogue) {
    kit.button(*ui.MainMenuDialogue, "SkinBtn", "KITS", palette::blue, anchor::bottomLeft, Vec2(24, -kMenuRowMargin), Vec2(250, kMenuControl),
               pl::bindCall(skins, "OpenSkinSelection"));
  }
}

}  // namespace passline::content
