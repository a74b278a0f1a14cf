// The rate-us prompt: five stars that light up to the one pressed, and the three choices.
#include <string>

#include "content/rewards_screens.h"
#include "platform/tween/tween.h"
#include "rewards/rate_us_manager.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

}  // namespace

void buildRateUsScreen(pl::Engine&, UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "RateUsDialogue", Vec2(860, 780), &card);
  kit.text(*card, "RateUsTitle", "ENJOYING PASSLINE?", 72, anchor::top, Vec2(0, 60), Vec2(820, 110), palette::ink);
  kit.text(*card, "RateUsHint", "Tap a star to tell us how we did", 44, anchor::top, Vec2(0, 175), Vec2(820, 70),
           pl::rgba255(255, 255, 255, 200), false);
  for (int i = 0; i < 5; ++i) {
    const Vec2 pos((i - 2) * 160.0f, 270);
    // A dark star under each gold one, so an unlit star still shows its place.
    kit.image(*card, "StarSlot", "star", pl::rgba255(255, 255, 255, 45), anchor::top, pos, Vec2(150, 150));
    const int value = i + 1;
    pl::Button& star = kit.button(*card, ("Star" + std::to_string(value)).c_str(), "", palette::gold, anchor::top, pos,
                                  Vec2(150, 150), onManager<RateUsManager>([value](RateUsManager& r) { r.RateUsStarClicked(value); }));
    pl::Image* face = star.gameObject().getComponent<pl::Image>();
    face->sprite = "star";
    face->setEnabled(false);
    ui.RateUsStars.push_back(face);
    // The lit stars pop in, one after the other.
    star.addAction([value] {
      UIManager* u = pl::service<UIManager>();
      if (!u) return;
      for (int s = 0; s < value && s < static_cast<int>(u->RateUsStars.size()); ++s) {
        if (!u->RateUsStars[s]) continue;
        pl::GameObject& lit = u->RateUsStars[s]->gameObject();
        pl::tween::pause(lit);
        lit.transform().setLocalScale(pl::Vec3(0.6f));
        pl::tween::scale(lit, pl::Vec3(1), 0.35f).setDelay(s * 0.05f).setEase(pl::Ease::OutBack);
      }
    });
  }
  kit.button(*card, "RateBtn", "RATE US", palette::green, anchor::bottom, Vec2(0, -195), Vec2(520, 150),
             onManager<RateUsManager>([](RateUsManager& r) { r.RateUsBtnClicked(); }));
  kit.button(*card, "RateLaterBtn", "LATER", palette::blue, anchor::bottom, Vec2(-190, -25), Vec2(360, 150),
             onManager<RateUsManager>([](RateUsManager& r) { r.RateLaterClicked(); }));
  kit.button(*card, "NoRateBtn", "NO THANKS", palette::grey, anchor::bottom, Vec2(190, -25), Vec2(360, 150),
             onManager<RateUsManager>([](RateUsManager& r) { r.IDoNotRateClicked(); }));
  panel.setActive(false);
  ui.RateUsDialogue = &panel;
}

}  // namespace passline::content
