#pragma once
// A small UI scene for the UI tests: an engine with the UI system and one canvas.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/click_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl::test {

inline void expectRect(const Rect& r, Vec2 min, Vec2 size, float tol = 1e-3f) {
  EXPECT_NEAR(r.min.x, min.x, tol);
  EXPECT_NEAR(r.min.y, min.y, tol);
  EXPECT_NEAR(r.size.x, size.x, tol);
  EXPECT_NEAR(r.size.y, size.y, tol);
}

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
    engine.setScreenSize(540, 960);
    canvasObj = &engine.createObject("Canvas");
    canvas = &canvasObj->addComponent<Canvas>();
  }

  // A fixed-size element anchored at `anchor` (pivot there too).
  UiElement& element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& g = engine.createObject(name, parent ? parent : &canvasObj->transform());
    return g.addComponent<UiElement>(anchor, pos, size);
  }
  // A centred button of the given size and canvas position offset, with an image.
  Button& button(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int* clicks = nullptr) {
    UiElement& e = element(name, parent, Vec2(0.5f, 0.5f), pos, size);
    e.gameObject().addComponent<Image>("rounded");
    Button& b = e.gameObject().addComponent<Button>();
    if (clicks) countClicks(b, *clicks);
    return b;
  }

  void frame() { engine.frame(1.0f / 60.0f); }
  // A press and, frames later, a release at screen points.
  void tap(Vec2 down, Vec2 up) {
    engine.input().pointerDown(down);
    frame();
    engine.input().pointerMove(up);
    frame();
    engine.input().pointerUp(up);
    frame();
  }
  void tap(Vec2 at) { tap(at, at); }

  Engine engine;
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace pl::test
