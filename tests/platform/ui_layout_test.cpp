// Canvas scaling, anchors and nesting of UI elements.
#include "tests/platform/ui_fixture.h"

namespace pl::test {
namespace {

struct ScaleCase {
  int w, h;
  float match;
  float scale;
  Vec2 canvasSize;
};

TEST(CanvasScale, FixedBlendOnScreensOfSeveralShapes) {
  const ScaleCase cases[] = {
      {540, 960, 1.0f, 0.5f, {1080, 1920}},          // the default window
      {1080, 1920, 1.0f, 1.0f, {1080, 1920}},        // the reference itself
      {720, 1280, 1.0f, 2.0f / 3.0f, {1080, 1920}},  // same shape, other size
      {600, 960, 1.0f, 0.5f, {1200, 1920}},          // wider: height rules, canvas widens
      {1080, 1080, 1.0f, 0.5625f, {1920, 1920}},     // square
      {600, 960, 0.0f, 600.0f / 1080.0f, {1080, 1728}},  // width rules
      {540, 1920, 0.5f, 0.70710678f, {540 / 0.70710678f, 1920 / 0.70710678f}},  // blend
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Engine e;
    e.setScreenSize(c.w, c.h);
    Canvas& canvas = e.createObject("Canvas").addComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.05f);
  }
}

// The default: the whole reference layout fits every screen, full width on tall phones and
// full height on wide windows, and a 9:16 screen shows the reference exactly.
TEST(CanvasScale, ByDefaultTheReferenceAlwaysFits) {
  const struct {
    const char* what;
    int w, h;
    Vec2 canvasSize;
  } cases[] = {
      {"the reference", 1080, 1920, {1080, 1920}},
      {"the default window", 540, 960, {1080, 1920}},
      {"a tall phone", 1080, 2340, {1080, 2340}},
      {"a tall phone, small", 540, 1170, {1080, 2340}},
      {"a wide window", 960, 540, {1920.0f * 960 / 540, 1920}},
      {"a square", 1000, 1000, {1920, 1920}},
  };
  for (const auto& c : cases) {
    Engine e;
    e.setScreenSize(c.w, c.h);
    Canvas& canvas = e.createObject("Canvas").addComponent<Canvas>();
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.05f) << c.what;
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.05f) << c.what;
    EXPECT_GE(canvas.size().x, 1080 - 0.05f) << c.what << ": the reference width fits";
    EXPECT_GE(canvas.size().y, 1920 - 0.05f) << c.what << ": the reference height fits";
  }
}

TEST(CanvasScale, DegenerateSizesFallBackToOne) {
  EXPECT_EQ(canvasScaleFactor({0, 960}, {1080, 1920}, 1), 1.0f);
  EXPECT_EQ(canvasScaleFactor({540, 960}, {0, 0}, 1), 1.0f);
  // Match factors outside [0, 1] are held at the ends.
  EXPECT_NEAR(canvasScaleFactor({600, 960}, {1080, 1920}, 7), 0.5f, 1e-6f);
}

using UiLayout = UiScene;

struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vec2 rectMin, rectSize;  // expected, canvas units, on the 1080×1920 canvas
};

TEST_F(UiLayout, AnchorsPlaceElementsInTheCanvas) {
  const AnchorCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910}, {200, 100}},
      {"top left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      {"bottom right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {100, 50}},
      {"centre, pivot top left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {540, 960}, {100, 50}},
      {"top bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 150}, {50, 30}, {980, 150}},
      {"right column", {1, 0}, {1, 1}, {1, .5f}, {0, 0}, {200, -400}, {880, 200}, {200, 1520}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& g = engine.createObject(c.what, &canvasObj->transform());
    UiElement& e = g.addComponent<UiElement>();
    e.setAnchors(c.anchorMin, c.anchorMax);
    e.setPivot(c.pivot);
    e.setSizeDelta(c.sizeDelta);
    e.setAnchoredPosition(c.anchored);
    expectRect(e.canvasRect(), c.rectMin, c.rectSize);
    expectRect(e.screenRect(), c.rectMin * 0.5f, c.rectSize * 0.5f);
    EXPECT_NEAR(e.anchoredPosition().x, c.anchored.x, 1e-4f);
    EXPECT_NEAR(e.anchoredPosition().y, c.anchored.y, 1e-4f);
  }
}

TEST_F(UiLayout, StretchWithMarginsFillsTheParent) {
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  panel.stretch(10, 20, 30, 40);
  expectRect(panel.canvasRect(), {10, 20}, {1040, 1860});
  // The margins hold whatever the pivot.
  panel.setPivot({0, 1});
  panel.stretch(10, 20, 30, 40);
  expectRect(panel.canvasRect(), {10, 20}, {1040, 1860});
}

TEST_F(UiLayout, AnchoredElementsFollowTheirEdgeWhenTheScreenChanges) {
  // A 100-unit badge 20 units in from the top-right corner, and a bar across the bottom.
  UiElement& badge = element("Badge", nullptr, {1, 0}, {-20, 20}, {100, 100});
  UiElement& bar = element("Bar", nullptr, {.5f, 1}, {0, 0}, {0, 80});
  bar.setAnchors({0, 1}, {1, 1});
  bar.setSizeDelta({0, 80});
  frame();
  const struct {
    int w, h;
    Vec2 badgeScreenMin, barScreenSize;
  } screens[] = {
      {540, 960, {(1080 - 120) * 0.5f, 10}, {540, 40}},
      {600, 960, {(1200 - 120) * 0.5f, 10}, {600, 40}},
      {1080, 1920, {960, 20}, {1080, 80}},
      {540, 960, {(1080 - 120) * 0.5f, 10}, {540, 40}},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    engine.setScreenSize(s.w, s.h);
    frame();
    EXPECT_NEAR(badge.screenRect().min.x, s.badgeScreenMin.x, 1e-3f);
    EXPECT_NEAR(badge.screenRect().min.y, s.badgeScreenMin.y, 1e-3f);
    EXPECT_NEAR(badge.anchoredPosition().x, -20, 1e-4f);
    EXPECT_NEAR(bar.screenRect().size.x, s.barScreenSize.x, 1e-3f);
    EXPECT_NEAR(bar.screenRect().max().y, static_cast<float>(s.h), 1e-3f);
  }
}

TEST_F(UiLayout, ChildrenLayOutInsideTheirParentAndItsScale) {
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {400, 400});
  UiElement& corner = element("Corner", &panel.transform(), {0, 1}, {0, 0}, {50, 50});
  UiElement& inner = element("Inner", &corner.transform(), {1, 0}, {-5, 5}, {10, 10});
  expectRect(panel.canvasRect(), {340, 760}, {400, 400});
  expectRect(corner.canvasRect(), {340, 1110}, {50, 50});
  expectRect(inner.canvasRect(), {375, 1115}, {10, 10});

  // Scaling the panel about its centre scales the whole subtree (a pulsing label).
  panel.transform().setLocalScale({2, 2, 1});
  expectRect(panel.canvasRect(), {140, 560}, {800, 800});
  expectRect(corner.canvasRect(), {140, 1260}, {100, 100});
  expectRect(inner.canvasRect(), {210, 1270}, {20, 20});
  expectRect(inner.screenRect(), {105, 635}, {10, 10});
  // The draw order carries the same rectangles, worked out top-down.
  ui.layout();
  ASSERT_EQ(ui.drawOrder().size(), 3u);
  for (const UiDrawItem& item : ui.drawOrder()) {
    Rect r = item.element->screenRect();
    expectRect(item.rect, r.min, r.size);
  }
}

TEST_F(UiLayout, TransformMovesAreAnchoredMoves) {
  // A tween that drives the local position moves the element, and the layout keeps it there.
  UiElement& e = element("Coin", nullptr, {0, 0}, {100, 100}, {50, 50});
  // The world position of a UI object is its pivot in canvas units.
  EXPECT_NEAR(e.transform().position().x, 100, 1e-4f);
  EXPECT_NEAR(e.transform().position().y, 100, 1e-4f);
  e.transform().setLocalPosition({130, 90, 0});
  frame();
  EXPECT_NEAR(e.anchoredPosition().x, 130, 1e-4f);
  EXPECT_NEAR(e.anchoredPosition().y, 90, 1e-4f);
  expectRect(e.canvasRect(), {130, 90}, {50, 50});  // pivot at its top-left corner

  // Under a centre anchor the same world move shows up relative to the centre.
  UiElement& c = element("Centred", nullptr, {.5f, .5f}, {0, 0}, {50, 50});
  c.transform().setPosition({600, 1000, 0});
  EXPECT_NEAR(c.anchoredPosition().x, 60, 1e-3f);
  EXPECT_NEAR(c.anchoredPosition().y, 40, 1e-3f);
  frame();
  expectRect(c.canvasRect(), {575, 975}, {50, 50});

  // A move and a screen change in the same frame: the move counts in the layout it was made in.
  UiElement& badge = element("Badge", nullptr, {1, 0}, {-20, 20}, {50, 50});
  frame();
  badge.transform().setLocalPosition(badge.transform().localPosition() + Vec3(10, 0, 0));
  engine.setScreenSize(600, 960);
  frame();
  EXPECT_NEAR(badge.anchoredPosition().x, -10, 1e-3f);
  EXPECT_NEAR(badge.canvasRect().max().x, 1200 - 10, 1e-3f);
}

TEST_F(UiLayout, ShownElementsTakeTheirPlaceAtOnce) {
  // Built hidden, resized while hidden: on showing, its transform is right before any frame.
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  panel.gameObject().setActive(false);
  GameObject& g = engine.createObject("Target", &panel.transform());
  g.addComponent<UiElement>(Vec2(1, 0), Vec2(-50, 50), Vec2(40, 40));
  panel.stretch();
  engine.setScreenSize(600, 960);
  panel.gameObject().setActive(true);
  EXPECT_NEAR(g.transform().position().x, 1200 - 50, 1e-3f);
  EXPECT_NEAR(g.transform().position().y, 50, 1e-3f);
}

TEST_F(UiLayout, ReparentingKeepsTheElementWhereItIsOnScreen) {
  UiElement& left = element("Left", nullptr, {0, .5f}, {150, 0}, {300, 300});
  UiElement& right = element("Right", nullptr, {1, 0}, {-100, 100}, {200, 600});
  right.setPivot({1, 0});
  UiElement& coin = element("Coin", &left.transform(), {0, 0}, {30, 40}, {20, 20});
  frame();
  Rect before = coin.canvasRect();
  coin.transform().setParent(&right.transform(), true);
  frame();
  expectRect(coin.canvasRect(), before.min, before.size);
  // Now it lives in the right panel's layout: moving that panel carries it along.
  right.setAnchoredPosition({-100, 200});
  frame();
  expectRect(coin.canvasRect(), before.min + Vec2(0, 100), before.size);
}

TEST_F(UiLayout, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
  UiElement& e = element("E", nullptr, {0, 0}, {40, 60}, {100, 100});
  e.setAnchors({1, 1}, {1, 1});
  EXPECT_NEAR(e.anchoredPosition().x, 40, 1e-4f);
  expectRect(e.canvasRect(), {1080 + 40, 1920 + 60}, {100, 100});
  e.setPivot({1, 1});
  expectRect(e.canvasRect(), {1080 + 40 - 100, 1920 + 60 - 100}, {100, 100});
}

TEST_F(UiLayout, ElementsOutsideACanvas) {
  // Under an object that is not UI, anchors do nothing and the local position is the pivot.
  GameObject& holder = engine.createObject("Holder", &canvasObj->transform());
  holder.transform().setLocalPosition({200, 300, 0});
  UiElement& e = element("E", &holder.transform(), {1, 1}, {10, 10}, {20, 20});
  expectRect(e.canvasRect(), {190, 290}, {20, 20});
  // A lone element has no canvas: screen and canvas units coincide.
  GameObject& lone = engine.createObject("Lone");
  UiElement& l = lone.addComponent<UiElement>(Vec2(0, 0), Vec2(5, 5), Vec2(10, 10));
  EXPECT_EQ(l.canvas(), nullptr);
  expectRect(l.screenRect(), {5, 5}, {10, 10});
}

TEST_F(UiLayout, ClonedElementsKeepTheirLayout) {
  UiElement& panel = element("Panel", nullptr, {.5f, .5f}, {0, 0}, {400, 400});
  UiElement& templ = element("Star", &panel.transform(), {0, 0}, {20, 30}, {40, 40});
  GameObject& copy = engine.clone(templ.gameObject(), &panel.transform());
  UiElement* ce = copy.getComponent<UiElement>();
  ASSERT_NE(ce, nullptr);
  frame();
  expectRect(ce->canvasRect(), templ.canvasRect().min, templ.canvasRect().size);
  ce->setAnchoredPosition({100, 30});
  frame();
  EXPECT_NEAR(ce->canvasRect().min.x - templ.canvasRect().min.x, 80, 1e-3f);
}

TEST_F(UiLayout, DrawOrderFollowsCanvasOrderThenHierarchy) {
  UiElement& a = element("A", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  UiElement& a1 = element("A1", &a.transform(), {.5f, .5f}, {0, 0}, {10, 10});
  UiElement& b = element("B", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  GameObject& topObj = engine.createObject("Top");
  Canvas& top = topObj.addComponent<Canvas>();
  top.sortOrder = 5;
  UiElement& t = element("T", &topObj.transform(), {.5f, .5f}, {0, 0}, {10, 10});
  GameObject& backObj = engine.createObject("Back");
  backObj.addComponent<Canvas>().sortOrder = -1;
  UiElement& k = element("K", &backObj.transform(), {.5f, .5f}, {0, 0}, {10, 10});
  GameObject& sameObj = engine.createObject("Same");  // equal order: the earlier canvas first
  sameObj.addComponent<Canvas>();
  element("S", &sameObj.transform(), {.5f, .5f}, {0, 0}, {10, 10});
  UiElement& hidden = element("Hidden", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  hidden.gameObject().setActive(false);
  ui.layout();
  std::vector<std::string> names;
  for (const UiDrawItem& item : ui.drawOrder()) names.push_back(item.element->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"K", "A", "A1", "B", "S", "T"}));
  (void)a1, (void)b, (void)t, (void)k;
}

TEST_F(UiLayout, DrawOrderNeverHoldsAGoneElement) {
  UiElement& a = element("A", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  UiElement& b = element("B", nullptr, {.5f, .5f}, {0, 0}, {10, 10});
  frame();
  ASSERT_EQ(ui.drawOrder().size(), 2u);
  engine.destroy(b.gameObject());
  frame();  // the list read after a frame is that of the end of the frame
  ASSERT_EQ(ui.drawOrder().size(), 1u);
  EXPECT_EQ(ui.drawOrder()[0].element, &a);
  // Moved during the frame's updates: the list read after the frame has the new place.
  a.transform().setLocalPosition(a.transform().localPosition() + Vec3(100, 0, 0));
  frame();
  EXPECT_NEAR(ui.drawOrder()[0].rect.center().x, 270 + 50, 1e-3f);
  a.gameObject().setActive(false);
  EXPECT_TRUE(ui.drawOrder().empty());
  a.gameObject().setActive(true);
  EXPECT_EQ(ui.drawOrder().size(), 1u);
}

TEST(UiImage, FillAmountIsClamped) {
  Image img;
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}, {std::nanf(""), 0}};
  for (auto c : cases) {
    img.setFillAmount(c.in);
    EXPECT_EQ(img.fillAmount(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace pl::test
