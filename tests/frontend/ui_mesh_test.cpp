// The UI's quads follow the UI system's layout: sprites with their fill, tint and press,
// texts in their rectangles at the canvas's scale, clipping in batches.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/ui_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl::test {
namespace {

class UiMesh : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new FontAtlas();
    font->load();
  }
  static void TearDownTestSuite() { delete font; }
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
    engine.setScreenSize(540, 960);
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  void TearDown() override { log::setConsole(true); }

  GameObject& element(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    GameObject& g = engine.createObject(name, parent ? parent : &canvas->transform());
    g.addComponent<UiElement>(Vec2(0.5f, 0.5f), pos, size);
    return g;
  }
  void build() {
    engine.frame(1.0f / 60.0f);
    builder.build(ui, Vec2(engine.screenWidth(), engine.screenHeight()));
  }
  // The quads' corners, as rectangles.
  std::vector<Rect> quads(float sprite) const {
    std::vector<Rect> out;
    const auto& v = builder.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4)
      if (v[i].shape.x == sprite) out.push_back(Rect{v[i].position, v[i + 2].position - v[i].position});
    return out;
  }
  const UiVertex* firstOf(float sprite) const {
    for (const UiVertex& v : builder.vertices())
      if (v.shape.x == sprite) return &v;
    return nullptr;
  }

  static inline FontAtlas* font = nullptr;
  Engine engine;
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  UiMeshBuilder builder{*font};
  GameObject* canvas = nullptr;
};

TEST_F(UiMesh, ImagesDrawTheirSpriteFillAndButtonLook) {
  const float coin = static_cast<float>(Sprite::Coin), pill = static_cast<float>(Sprite::Pill),
              rounded = static_cast<float>(Sprite::Rounded);
  GameObject& icon = element("Coin", Vec2(-300, -600), Vec2(100, 100));
  icon.addComponent<Image>("coin", rgba255(255, 255, 255, 128));
  GameObject& bar = element("Bar", Vec2(0, 0), Vec2(800, 60));
  Image& fill = bar.addComponent<Image>("bar");
  fill.fillMethod = FillMethod::Horizontal;
  fill.setFillAmount(0.25f);
  GameObject& off = element("Hidden", Vec2(0, 300), Vec2(100, 100));
  off.addComponent<Image>("circle", colors::clear);
  GameObject& btn = element("Btn", Vec2(0, 600), Vec2(400, 200));
  btn.addComponent<Image>("rounded");
  Button& b = btn.addComponent<Button>();
  build();

  ASSERT_EQ(quads(coin).size(), 1u);
  EXPECT_NEAR(quads(coin)[0].size.x, 50, 1e-3f) << "canvas units scale to the 540-wide screen";
  EXPECT_FLOAT_EQ(firstOf(coin)->color.w, 128.0f / 255.0f);
  ASSERT_NE(firstOf(pill), nullptr);
  EXPECT_EQ(firstOf(pill)->shape.y, static_cast<float>(FillMethod::Horizontal));
  EXPECT_FLOAT_EQ(firstOf(pill)->shape.z, 0.25f);
  EXPECT_EQ(quads(static_cast<float>(Sprite::Circle)).size(), 0u) << "a clear image is not drawn";
  const Rect normal = quads(rounded).at(0);
  EXPECT_EQ(firstOf(rounded)->color, b.normalColor);

  // Held down, the button darkens and gives way; not interactable, it takes the disabled tint.
  engine.input().pointerDown(normal.center());
  build();
  const Rect pressed = quads(rounded).at(0);
  EXPECT_LT(pressed.size.x, normal.size.x);
  EXPECT_EQ(pressed.center(), normal.center());
  EXPECT_EQ(firstOf(rounded)->color, b.pressedColor);
  engine.input().pointerUp(Vec2(0, 0));
  b.interactable = false;
  build();
  EXPECT_EQ(firstOf(rounded)->color, b.disabledColor);

  fill.setFillAmount(0);
  build();
  EXPECT_EQ(firstOf(pill), nullptr) << "an empty bar draws nothing";
}

TEST_F(UiMesh, TextsSitInTheirRectanglesAtTheCanvasScale) {
  if (!font->loaded()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  const float glyph = static_cast<float>(Sprite::Glyph);
  GameObject& label = element("Label", Vec2(0, -400), Vec2(800, 200));
  label.addComponent<Text>("Level 1", 100);
  build();
  const Rect box = label.getComponent<UiElement>()->screenRect();
  auto small = quads(glyph);
  ASSERT_EQ(small.size(), 6u) << "one quad per letter, none for the space";
  float smallHeight = 0;
  for (const Rect& q : small) {
    EXPECT_TRUE(box.contains(q.min) && box.contains(q.max())) << "a letter outside its label";
    smallHeight = std::max(smallHeight, q.size.y);
  }
  // The same canvas on a screen twice as tall draws letters twice as tall.
  engine.setScreenSize(1080, 1920);
  build();
  float bigHeight = 0;
  for (const Rect& q : quads(glyph)) bigHeight = std::max(bigHeight, q.size.y);
  EXPECT_NEAR(bigHeight, 2 * smallHeight, 0.5f);
  // A tween of the element's scale grows its letters too.
  label.transform().setLocalScale(Vec3(1.5f));
  build();
  float scaledHeight = 0;
  for (const Rect& q : quads(glyph)) scaledHeight = std::max(scaledHeight, q.size.y);
  EXPECT_NEAR(scaledHeight, 1.5f * bigHeight, 0.5f);
}

TEST_F(UiMesh, ClippingParentsStartBatchesAndUnknownSpritesWarnOnce) {
  GameObject& view = element("View", Vec2(0, 0), Vec2(400, 400));
  view.getComponent<UiElement>()->clipChildren = true;
  view.addComponent<Image>("panel");
  element("Inside", Vec2(0, 0), Vec2(600, 100), &view.transform()).addComponent<Image>("mystery-sprite");
  element("Inside2", Vec2(0, 100), Vec2(600, 100), &view.transform()).addComponent<Image>("mystery-sprite");
  element("After", Vec2(0, 700), Vec2(100, 100)).addComponent<Image>();
  build();
  const auto& batches = builder.batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].quads, 1u);
  EXPECT_EQ(batches[1].quads, 2u);
  const Rect clip = view.getComponent<UiElement>()->screenRect();
  EXPECT_EQ(batches[1].clip.min, clip.min);
  EXPECT_EQ(batches[1].clip.size, clip.size);
  EXPECT_EQ(batches[2].clip.size, Vec2(540, 960));
  EXPECT_EQ(quads(static_cast<float>(Sprite::Rect)).size(), 3u) << "unknown sprites draw as rectangles";
  auto warnings = [] {
    return std::count_if(log::lines().begin(), log::lines().end(),
                         [](const log::Line& l) { return l.text.find("mystery-sprite") != std::string::npos; });
  };
  EXPECT_EQ(warnings(), 1);
  build();
  EXPECT_EQ(warnings(), 1) << "warned again on the next frame";
}

}  // namespace
}  // namespace pl::test
