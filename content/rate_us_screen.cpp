// The rate-us prompt: five stars that light up to the one pressed, and the three choices.
#include <string>
#include <vector>

#include "content/rewards_screens.h"
#include "platform/core/scene_call.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "rewards/rate_us_manager.h"
#include "session/ui_manager.h"

namespace passline::content {

namespace {

using pl::Vec2;

// The lit stars pop in, one after the other, up to the one pressed.
class StarsPop final : public pl::Component {
 public:
  // Index 0 holds star 1: buildRateUsScreen fills the list from left to right, and Pop relies on
  // that order.
  std::vector<pl::Handle<pl::Image>> Stars;

  // A press on star 3 pops indices 0 to 2, with delays of 0, 0.05 and 0.1 seconds. A value above
  // the list's size stops at its end, and 0 or less pops nothing.
  void Pop(int value) {
    for (int s = 0; s < value && s < static_cast<int>(Stars.size()); ++s) {
      if (!Stars[s]) continue;
      pl::GameObject& lit = Stars[s]->gameObject();
      // A tween from an earlier press may still be running on this star; it must not go on writing
      // the scale that is set below.
      pl::tween::pause(lit);
      lit.transform().setLocalScale(pl::Vec3(0.6f));
      pl::tween::scale(lit, pl::Vec3(1), 0.35f).setDelay(s * 0.05f).setEase(pl::Ease::OutBack);
    }
  }
  void visitHandles(pl::HandleVisitor& v) override { v(Stars); }
  // The star buttons reach Pop by name through this table, so the string given to addCall must
  // match the method named here.
  const pl::MethodTable* sceneMethods() const override {
    static const pl::MethodTable table("StarsPop", {PL_SCENE_METHOD(StarsPop, Pop)});
    return &table;
  }
};

}  // namespace

void buildRateUsScreen(pl::Engine&, UiKit& kit, pl::GameObject& canvas, UIManager& ui) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(canvas, "RateUsDialogue", Vec2(860, 780), &card);
  kit.text(*card, "RateUsTitle", "ENJOYING PASSLINE?", 72, anchor::top, Vec2(0, 60), Vec2(820, 110), palette::ink);
  kit.text(*card, "RateUsHint", "Tap a star to tell us how we did", 44, anchor::top, Vec2(0, 175), Vec2(820, 70),
           pl::rgba255(255, 255, 255, 200), false);
  StarsPop& pop = card->addComponent<StarsPop>();
  for (int i = 0; i < 5; ++i) {
    // The centres fall at -320, -160, 0, 160 and 320, which leaves 10 units between stars 150
    // wide.
    const Vec2 pos((i - 2) * 160.0f, 270);
    // A dark star under each gold one, so an unlit star still shows its place.
    kit.image(*card, "StarSlot", "star", pl::rgba255(255, 255, 255, 45), anchor::top, pos, Vec2(150, 150));
    const int value = i + 1;
    pl::Button& star = kit.button(*card, ("Star" + std::to_string(value)).c_str(), "", palette::gold, anchor::top, pos,
                                  Vec2(150, 150), callOn<RateUsManager>(kit.engine(), "RateUsStarClicked", value));
    pl::Image* face = star.gameObject().getComponent<pl::Image>();
    face->sprite = "star";
    // Unlit at first: only the dark slot shows until this image is enabled. The same image goes to
    // ui.RateUsStars and to pop.Stars, both in star order.
    face->setEnabled(false);
    ui.RateUsStars.push_back(face);
    star.addCall(pop, "Pop", value);
    pop.Stars.push_back(face);
  }
  kit.button(*card, "RateBtn", "RATE US", palette::green, anchor::bottom, Vec2(0, -195), Vec2(520, 150),
             callOn<RateUsManager>(kit.engine(), "RateUsBtnClicked"));
  // Centred 190 units either side of the middle and 360 wide, the two lower buttons keep 20 units
  // between them.
  kit.button(*card, "RateLaterBtn", "LATER", palette::blue, anchor::bottom, Vec2(-190, -25), Vec2(360, 150),
             callOn<RateUsManager>(kit.engine(), "RateLaterClicked"));
  kit.button(*card, "NoRateBtn", "NO THANKS", palette::grey, anchor::bottom, Vec2(190, -25), Vec2(360, 150),
             callOn<RateUsManager>(kit.engine(), "IDoNotRateClicked"));
  panel.setActive(false);
  ui.RateUsDialogue = &panel;
}

}  // namespace passline::content
