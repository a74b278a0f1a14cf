// The pitch camera's framing on screens of other shapes: what a 9:16 phone shows just below
// the HUD's top bar stays below it, the carrier stays clear of the banner ad, and a screen
// narrower than the tallest phones shows as much of the pitch's width as they do.
#include <gtest/gtest.h>

#include <utility>

#include "content/screen_fit.h"
#include "content/view_fit.h"
#include "game_fixture.h"
#include "passing/smooth_follow.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_element.h"

namespace passline::testing {
namespace {

class ViewFraming : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(2);
    click("PlayBtn");  // the HUD shows in play
    frames(2);
    cam = pl::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The camera holds still, so that only the screen's shape changes between the views.
    cam->gameObject().getComponent<SmoothFollow>()->setEnabled(false);
  }
  void screen(int w, int h) {
    engine->setScreenSize(w, h);
    frames(1);  // the interface and the camera fit themselves to it
  }
  // The depth the HUD may reach in its middle (its top bar, with the level's plate when that
  // stands there), in pixels.
  float hudBottom() {
    pl::GameObject* safe = engine->find("SafeArea");
    EXPECT_NE(safe, nullptr);
    const float top = safe ? safe->getComponent<pl::UiElement>()->screenRect().min.y : 0;
    return top + content::kHudDepth * content::phoneScale(float(engine->screenWidth()), float(engine->screenHeight()));
  }
  pl::Camera* cam = nullptr;
};

TEST_F(ViewFraming, WhatAPhoneShowsBelowTheHudStaysBelowItAndTheCarrierAboveTheBanner) {
  screen(540, 960);
  EXPECT_EQ(cam->fieldOfView, 60);
  EXPECT_EQ(cam->lensShift, pl::Vec2(0, 0)) << "a 9:16 phone sees the plain view";
  const float depth = 3;
  const pl::Vec3 belowHud = cam->screenToWorldPoint(pl::Vec3(270, hudBottom(), depth));
  const pl::Vec3 carrier = engine->find("Player 1")->transform().position();

  const struct {
    int w, h;
    bool plain;  // as tall as 9:16 or taller: the phone's view
  } shapes[] = {{540, 1170, true}, {1080, 2340, true}, {408, 1130, false},
                {1170, 540, false}, {768, 1024, false}, {960, 540, false}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
    screen(s.w, s.h);
    if (s.plain) {
      EXPECT_EQ(cam->fieldOfView, 60);
      EXPECT_EQ(cam->lensShift, pl::Vec2(0, 0));
    } else {
      EXPECT_GT(cam->fieldOfView, 60) << "the view widens";
    }
    EXPECT_GE(cam->worldToScreenPoint(belowHud).y, hudBottom() - 0.5f) << "hidden under the HUD";
    const float bannerTop =
        s.h - content::safeInsets(float(s.w), float(s.h)).bottom * content::phoneScale(float(s.w), float(s.h));
    const pl::Vec3 at = cam->worldToScreenPoint(carrier);
    EXPECT_LT(at.y, bannerTop) << "the carrier is under the banner";
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, s.w);
  }
}

TEST_F(ViewFraming, AScreenNarrowerThanTheTallestPhonesShowsAsMuchOfThePitchsWidth) {
  const pl::Vec3 carrier = engine->find("Player 1")->transform().position();
  const pl::Vec3 mate = engine->find("Player 2")->transform().position();
  screen(540, 1170);  // 9:19.5, the tallest common phones
  const float carrierAt = cam->worldToScreenPoint(carrier).x / 540, mateAt = cam->worldToScreenPoint(mate).x / 540;
  for (const auto& [w, h] : {std::pair{408, 1130}, {360, 1170}, {300, 1170}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    screen(w, h);
    EXPECT_GT(cam->fieldOfView, 60);
    EXPECT_NEAR(cam->worldToScreenPoint(carrier).x / w, carrierAt, 1e-3f);
    EXPECT_NEAR(cam->worldToScreenPoint(mate).x / w, mateAt, 1e-3f);
  }
}

TEST(ViewFrame, WidensNoFurtherThanItsLimitOnAStripOfAScreen) {
  const content::ViewFrame f = content::frameView(60, 2000, 200);
  EXPECT_GT(f.fieldOfView, 60);
  EXPECT_LT(f.fieldOfView, 90) << "a strip of a screen widens the view within reason";
  EXPECT_EQ(content::frameView(60, 0, 0).fieldOfView, 60);
}

}  // namespace
}  // namespace passline::testing
