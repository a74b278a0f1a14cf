// The paged scroll view: snapping to pages, change notifications, and drags.
#include "tests/platform/ui_fixture.h"

#include <cmath>

namespace pl::test {
namespace {

Vec2 at(Vec2 canvasOffset) { return (Vec2(540, 960) + canvasOffset) * 0.5f; }

// Notes the page the view shows each time it changes.
class PageWatcher final : public Component {
 public:
  ScrollView* view = nullptr;
  std::vector<int>* changes = nullptr;
  void Changed() { changes->push_back(view->currentPage()); }
  const MethodTable* sceneMethods() const override {
    static const MethodTable table("PageWatcher", {PL_SCENE_METHOD(PageWatcher, Changed)});
    return &table;
  }
};

class UiScroll : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    UiElement& v = element("Scroll", nullptr, {.5f, .5f}, {0, 0}, {400, 400});
    view = &v.gameObject().addComponent<ScrollView>();
    v.gameObject().addComponent<Image>("panel");
    for (int i = 0; i < 3; ++i) {
      UiElement& p = element("Page" + std::to_string(i), &v.transform(), {.5f, .5f}, {0, 0}, {400, 400});
      pages.push_back(&p);
      buttons.push_back(&button("Skin" + std::to_string(i), &p.transform(), {0, 0}, {100, 100}, &clicks[i]));
    }
    PageWatcher& watcher = v.gameObject().addComponent<PageWatcher>();
    watcher.view = view;
    watcher.changes = &changes;
    view->onPageChanged.add(watcher, "Changed");
    frame();
  }

  // Page offsets from their slot in the view, in canvas units.
  std::vector<float> pageX() const {
    std::vector<float> xs;
    for (UiElement* p : pages) xs.push_back(p->anchoredPosition().x);
    return xs;
  }

  void drag(Vec2 from, float dxCanvas, int steps = 4) {
    engine.input().pointerDown(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      engine.input().pointerMove(from + Vec2(dxCanvas * 0.5f * static_cast<float>(i) / steps, 0));
      frame();
    }
    engine.input().pointerUp(from + Vec2(dxCanvas * 0.5f, 0));
    frame();
  }

  ScrollView* view = nullptr;
  std::vector<UiElement*> pages;
  std::vector<Button*> buttons;
  int clicks[3] = {0, 0, 0};
  std::vector<int> changes;
};

TEST_F(UiScroll, SetPageSnapsAndNotifiesOnChange) {
  EXPECT_EQ(view->pageCount(), 3);
  EXPECT_EQ(pageX(), (std::vector<float>{0, 400, 800}));
  view->setPage(1);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(pageX(), (std::vector<float>{-400, 0, 400}));
  view->setPage(1);  // no change, no notification
  view->nextPage();
  view->nextPage();  // already on the last page
  view->previousPage();
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));

  log::clearLines();
  view->setPage(7);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_TRUE(log::has(Err::ScrollBadPage));
  view->setPage(-1);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 2, 0}));
}

TEST_F(UiScroll, DragsTurnPagesPastAFraction) {
  struct Case {
    const char* what;
    float dx;  // canvas units, positive to the right
    int from, to;
  };
  const Case cases[] = {
      {"left, far enough", -200, 0, 1},
      {"left, too short", -60, 1, 1},
      {"right, far enough", 300, 1, 0},
      {"right on the first page", 300, 0, 0},
      {"left on the last page", -300, 2, 2},
      {"much further than a page still turns one", -1000, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->setPage(c.from);
    changes.clear();
    drag(at({0, 150}), c.dx);
    EXPECT_EQ(view->currentPage(), c.to);
    EXPECT_EQ(changes, c.from == c.to ? std::vector<int>{} : std::vector<int>{c.to});
    EXPECT_FALSE(view->dragging());
    float slot = static_cast<float>(-c.to) * 400;
    EXPECT_EQ(pageX(), (std::vector<float>{slot, slot + 400, slot + 800})) << "snapped after the drag";
  }
}

TEST_F(UiScroll, PagesFollowTheFingerDuringADrag) {
  engine.input().pointerDown(at({0, 150}));
  frame();
  engine.input().pointerMove(at({-10, 150}));  // within the drag threshold
  frame();
  EXPECT_FALSE(view->dragging());
  engine.input().pointerMove(at({-90, 150}));
  frame();
  EXPECT_TRUE(view->dragging());
  EXPECT_NEAR(pages[0]->anchoredPosition().x, -90, 1e-3f);
  EXPECT_NEAR(pages[1]->anchoredPosition().x, 310, 1e-3f);
  EXPECT_TRUE(engine.input().consumedByUi());
  engine.input().pointerUp(at({-90, 150}));
  frame();
}

// A view shown smaller or larger (its own scale, or a parent's) keeps its pages under the
// finger, and turns a page at the same fraction of its width as it looks on screen.
TEST_F(UiScroll, AScaledViewMovesItsPagesWithTheFinger) {
  struct Case {
    const char* what;
    float scale;
    bool onParent;
  };
  const Case cases[] = {
      {"unscaled", 1.0f, false},
      {"view shrunk", 0.68f, false},
      {"parent shrunk", 0.68f, true},
      {"view grown", 1.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform& scaled = c.onParent ? *view->transform().parent() : view->transform();
    if (c.onParent) {
      // Hang the view under a wrapper at the canvas centre and scale the wrapper.
      UiElement& wrap = element(std::string("Wrap") + c.what, nullptr, {.5f, .5f}, {0, 0}, {400, 400});
      view->transform().setParent(&wrap.transform(), false);
      wrap.transform().setLocalScale(Vec3(c.scale, c.scale, 1));
    } else {
      scaled.setLocalScale(Vec3(c.scale, c.scale, 1));
    }
    view->setPage(0);
    frame();
    const float before = pages[0]->canvasRect().center().x;
    const float shownWidth = view->gameObject().getComponent<UiElement>()->canvasRect().size.x;
    EXPECT_NEAR(shownWidth, 400 * c.scale, 1e-2f);

    const Vec2 from = at({0, 40});
    engine.input().pointerDown(from);
    frame();
    engine.input().pointerMove(from + Vec2(-45, 0));  // 90 canvas units left
    frame();
    ASSERT_TRUE(view->dragging());
    EXPECT_NEAR(pages[0]->canvasRect().center().x - before, -90, 0.05f) << "the page stays under the finger";
    // Released a quarter of the width it shows: past the turning fraction whatever the scale.
    engine.input().pointerMove(from + Vec2(-0.25f * shownWidth * 0.5f, 0));
    frame();
    engine.input().pointerUp(from + Vec2(-0.25f * shownWidth * 0.5f, 0));
    frame();
    EXPECT_EQ(view->currentPage(), 1);
    // Under the turning fraction of what it shows, it snaps back.
    drag(from, -0.15f * shownWidth);
    EXPECT_EQ(view->currentPage(), 1);

    if (c.onParent) view->transform().setParent(&canvasObj->transform(), false);
    view->transform().setLocalScale(Vec3(1));
  }
}

TEST_F(UiScroll, AViewShrunkToNothingMidDragLeavesItsPagesInPlace) {
  const Vec2 from = at({0, 40});
  engine.input().pointerDown(from);
  frame();
  engine.input().pointerMove(from + Vec2(-45, 0));
  frame();
  ASSERT_TRUE(view->dragging());
  view->transform().setLocalScale(Vec3(0, 0, 1));  // tweened away under the finger
  engine.input().pointerMove(from + Vec2(-100, 0));
  frame();
  for (UiElement* p : pages) EXPECT_TRUE(std::isfinite(p->anchoredPosition().x));
  engine.input().pointerUp(from + Vec2(-100, 0));
  frame();
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(pageX(), (std::vector<float>{0, 400, 800}));
}

TEST_F(UiScroll, ButtonsOnPages) {
  // A tap on the shown page's button clicks it.
  tap(at({0, 0}));
  EXPECT_EQ(clicks[0], 1);
  // A drag that starts on the button scrolls instead, and never clicks.
  drag(at({0, 0}), -250);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 0);
  // The next page's button lies beside the view, outside its window: a tap there is nothing.
  view->setPage(0);
  frame();
  UiElement* next = buttons[1]->gameObject().getComponent<UiElement>();
  Vec2 nextCentre = next->screenRect().center();
  EXPECT_GT(nextCentre.x, 0);
  EXPECT_LT(nextCentre.x, 540) << "the test needs the next page's button on screen";
  tap(nextCentre);
  EXPECT_EQ(clicks[1], 0);
  EXPECT_FALSE(engine.input().consumedByUi());
}

TEST_F(UiScroll, NewPagesTakeTheirSlot) {
  view->setPage(2);
  UiElement& extra = element("Page3", &view->transform(), {.5f, .5f}, {0, 0}, {400, 400});
  frame();
  EXPECT_EQ(view->pageCount(), 4);
  EXPECT_NEAR(extra.anchoredPosition().x, 400, 1e-3f);
}

}  // namespace
}  // namespace pl::test
