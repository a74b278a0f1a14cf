// Pointer presses on UI: which element takes a press, when buttons act, automation clicks.
#include <functional>

#include "tests/platform/ui_fixture.h"

namespace pl::test {
namespace {

// The screen point of a canvas offset from the centre, on the 540×960 test screen.
Vec2 at(Vec2 canvasOffset) { return (Vec2(540, 960) + canvasOffset) * 0.5f; }

using UiPress = UiScene;

// Each pair overlaps, so exactly one counter should rise per tap. Giving every button its own
// counter shows who took the press, not merely that somebody did.
TEST_F(UiPress, TheTopmostShownButtonTakesThePress) {
  int earlier = 0, later = 0, parent = 0, child = 0, low = 0, high = 0;
  // Later sibling over the earlier one.
  button("Earlier", nullptr, {-300, -600}, {200, 100}, &earlier);
  button("Later", nullptr, {-300, -600}, {200, 100}, &later);
  // A child over its parent, though the parent comes later among its siblings' children.
  Button& p = button("Parent", nullptr, {0, 0}, {300, 300}, &parent);
  button("Child", &p.transform(), {0, 0}, {100, 100}, &child);
  // A canvas of higher sort order over one of lower order, whatever the creation order.
  GameObject& overlay = engine.createObject("Overlay");
  overlay.addComponent<Canvas>().sortOrder = 1;
  // High is created before Low at the same spot, so if creation order decided, Low would win. Only
  // the canvas sort order puts High on top.
  button("High", &overlay.transform(), {300, 600}, {200, 100}, &high);
  button("Low", nullptr, {300, 600}, {200, 100}, &low);

  tap(at({-300, -600}));
  EXPECT_TRUE(engine.input().consumedByUi());
  tap(at({0, 0}));
  tap(at({300, 600}));
  EXPECT_EQ((std::vector<int>{earlier, later, parent, child, low, high}),
            (std::vector<int>{0, 1, 0, 1, 0, 1}));
  // The parent's own area outside its child still belongs to the parent.
  tap(at({120, 120}));
  // The child covers offsets -50 to 50 and the parent -150 to 150, so 120 lies on the parent
  // alone. Its count was still 0 after the earlier tap at the centre, which went to the child.
  EXPECT_EQ(parent, 1);
}

TEST_F(UiPress, WhatCoversALowerButton) {
  struct Case {
    const char* what;
    std::function<void(Button& top)> change;
    int upperClicks, lowerClicks;
  };
  // The two numbers are the clicks expected on the upper and the lower button. A row with 0, 0
  // means the upper one swallows the press without acting, while 0, 1 means the press falls
  // through to the lower one.
  const Case cases[] = {
      {"an interactable button", [](Button&) {}, 1, 0},
      {"a hidden button", [](Button& b) { b.gameObject().setActive(false); }, 0, 1},
      {"a button with a hidden parent", [](Button& b) { b.transform().parent()->gameObject().setActive(false); }, 0, 1},
      {"a non-interactable button with an image", [](Button& b) { b.interactable = false; }, 0, 0},
      {"a non-interactable button without an image",
       [](Button& b) {
         b.interactable = false;
         b.gameObject().getComponent<Image>()->setEnabled(false);
       },
       0, 1},
      {"a non-interactable button whose image lets presses through",
       [](Button& b) {
         // The image stays enabled here, unlike in the row before, so this row shows that
         // raycastTarget alone decides whether it stops a press.
         b.interactable = false;
         b.gameObject().getComponent<Image>()->raycastTarget = false;
       },
       0, 1},
      {"a switched-off button with an image", [](Button& b) { b.setEnabled(false); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int lower = 0, upper = 0;
    // The scene is rebuilt for each row because the change made to the top button, or to its
    // holder, would otherwise carry over. Lower comes first so that the holder, a later sibling,
    // lies above it.
    GameObject& lowerObj = button("Lower", nullptr, {0, 0}, {400, 400}, &lower).gameObject();
    GameObject& holder = engine.createObject("Holder", &canvasObj->transform());
    // The holder fills the canvas, so the centre anchor of Top is the canvas centre. It has no
    // image and so takes no press itself, and hiding it is what the hidden parent row does.
    holder.addComponent<UiElement>().stretch();
    Button& top = button("Top", &holder.transform(), {0, 0}, {200, 200}, &upper);
    c.change(top);
    tap(at({0, 0}));
    EXPECT_EQ(upper, c.upperClicks);
    EXPECT_EQ(lower, c.lowerClicks);
    EXPECT_TRUE(engine.input().consumedByUi()) << "one of the two always takes it";
    engine.destroy(lowerObj);
    engine.destroy(holder);
    frame();
  }
}

TEST_F(UiPress, ImagesBlockAndLabelsLetThrough) {
  int clicks = 0;
  button("Btn", nullptr, {0, 0}, {200, 200}, &clicks);
  // A label over the button does not stop it.
  UiElement& label = element("Label", nullptr, {.5f, .5f}, {0, 0}, {300, 300});
  // The label is a later sibling and, at 300 units against 200, covers the whole button, so the
  // tap really does go through it.
  label.gameObject().addComponent<Text>("Play");
  tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
  // A modal background over everything takes the press for itself.
  UiElement& modal = element("Modal", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  modal.stretch();
  modal.gameObject().addComponent<Image>("panel", rgba255(0, 0, 0, 128));
  tap(at({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine.input().consumedByUi());
  // Hiding it frees the button again; a press on bare canvas is the pitch's.
  modal.gameObject().setActive(false);
  tap(at({0, 0}));
  EXPECT_EQ(clicks, 2);
  // Offset 700 is screen point (270, 830), well below the button, which ends at offset 100, and
  // the label, which ends at 150. The modal is hidden by now, so no element is left to take the
  // press.
  tap(at({0, 700}));
  EXPECT_FALSE(engine.input().consumedByUi());
}

TEST_F(UiPress, ActionsRunInOrderWhenThePressIsReleasedOnTheButton) {
  std::vector<int> ran;
  Button& b = button("Btn", nullptr, {0, 0}, {200, 200});
  for (int i = 1; i <= 3; ++i) b.addAction([&ran, i] { ran.push_back(i); });
  const Vec2 on = at({0, 0}), off = at({0, 500});

  engine.input().pointerDown(on);
  frame();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the press itself";
  EXPECT_TRUE(b.pressed());
  // Offset 500 is outside the button, which reaches only 100 from its centre. Leaving does not
  // cancel the press: coming back restores the pressed look, and the place of the release decides
  // whether the actions run.
  engine.input().pointerMove(off);
  frame();
  EXPECT_FALSE(b.pressed()) << "the pressed look follows the finger";
  engine.input().pointerMove(on);
  frame();
  EXPECT_TRUE(b.pressed());
  engine.input().pointerUp(on);
  frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(b.pressed());

  ran.clear();
  tap(on, off);  // slides off before the release
  tap(off, on);  // began elsewhere
  EXPECT_TRUE(ran.empty());

  // Down and up within one frame is still a click.
  engine.input().pointerDown(on);
  // No frame runs between the two calls, so the next one has to handle both events, in order,
  // rather than see only the final pointer state.
  engine.input().pointerUp(on);
  frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(UiPress, ActionsMayHideTheirPanelAndRebindTheButton) {
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {600, 600});
  Button& b = button("Close", &panel.transform(), {0, 0}, {200, 200});
  int later = 0;
  b.addAction([&] {
    panel.gameObject().setActive(false);
    b.onClick.clear();  // drops this very action while it runs
    // This line still reads b and later through the captures of the running action, after the list
    // that held it was emptied. The click must therefore keep the action alive until it returns.
    b.addAction([&later] { ++later; });
  });
  tap(at({0, 0}));
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(later, 0) << "an action added during a click waits for the next one";
  panel.gameObject().setActive(true);
  tap(at({0, 0}));
  EXPECT_EQ(later, 1);
}

TEST_F(UiPress, ButtonThatDisappearsWhileHeldDoesNotAct) {
  int clicks = 0;
  Button& b = button("Btn", nullptr, {0, 0}, {200, 200}, &clicks);
  engine.input().pointerDown(at({0, 0}));
  frame();
  // The button is switched off while held, and a frame passes before the release. It is switched
  // on again only once that press has ended.
  b.interactable = false;
  frame();
  engine.input().pointerUp(at({0, 0}));
  frame();
  EXPECT_EQ(clicks, 0);
  b.interactable = true;
  engine.input().pointerDown(at({0, 0}));
  frame();
  // Now the object itself goes while held. The release that follows must not reach the destroyed
  // button, and b may not be used from here on.
  engine.destroy(b.gameObject());
  frame();
  engine.input().pointerUp(at({0, 0}));
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPress, AutomationClick) {
  int clicks = 0;
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {600, 600});
  Button& b = button("PlayBtn", &panel.transform(), {0, 0}, {200, 200}, &clicks);
  GameObject& plain = element("Plain", nullptr, {.5f, .5f}, {0, 0}, {10, 10}).gameObject();
  struct Case {
    const char* what;
    std::function<void()> prepare;
    GameObject* target;
    bool ok;
    Err error;
  };
  const Case cases[] = {
      {"shown", [] {}, &b.gameObject(), true, Err::None},
      {"no button", [] {}, &plain, false, Err::ClickNoButton},
      {"hidden", [&] { b.gameObject().setActive(false); }, &b.gameObject(), false, Err::ClickNotShown},
      {"hidden panel", [&] { panel.gameObject().setActive(false); }, &b.gameObject(), false, Err::ClickNotShown},
      {"canvas off", [&] { canvas->setEnabled(false); }, &b.gameObject(), false, Err::ClickNotShown},
      {"not interactable", [&] { b.interactable = false; }, &b.gameObject(), false, Err::ClickNotInteractable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row throws one switch and leaves it thrown, so all of them are put back first.
    b.gameObject().setActive(true);
    panel.gameObject().setActive(true);
    canvas->setEnabled(true);
    b.interactable = true;
    // Three rows expect the same ClickNotShown error, so a line left from an earlier row could
    // make a later one pass wrongly.
    log::clearLines();
    clicks = 0;
    c.prepare();
    EXPECT_EQ(ui.click(*c.target), c.ok);
    // No frame runs after click(), so the action must already have run by the time the call
    // returns.
    EXPECT_EQ(clicks, c.ok ? 1 : 0);
    if (!c.ok) {
      EXPECT_TRUE(log::has(c.error));
      EXPECT_TRUE(log::contains(c.target->name()));
    }
  }
}

TEST_F(UiPress, TintShowsTheState) {
  Button& b = button("Btn", nullptr, {0, 0}, {200, 200});
  EXPECT_EQ(b.tint(), b.normalColor);
  engine.input().pointerDown(at({0, 0}));
  frame();
  EXPECT_EQ(b.tint(), b.pressedColor);
  b.interactable = false;
  // The pointer is still down and no frame has passed, so the tint follows the current state at
  // once, and disabled wins over pressed.
  EXPECT_EQ(b.tint(), b.disabledColor);
  engine.input().pointerUp(at({0, 0}));
  frame();
}

}  // namespace
}  // namespace pl::test
