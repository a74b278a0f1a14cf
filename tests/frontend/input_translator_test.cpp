// SDL's mouse and touch events become the engine's one pointer, in drawable pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "frontend/input_translator.h"
#include "platform/core/input.h"

namespace pl::test {
namespace {

// Builds a zeroed event and fills the union member that matches the type: motion for
// SDL_MOUSEMOTION, button for anything else, so pass it just motion, button-down and button-up
// types. Coordinates are in window points, and the button argument has no effect on a motion.
SDL_Event mouse(Uint32 type, int x, int y, bool fromTouch = false, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // SDL marks the mouse events it makes up from touches with this id; any other value of which,
    // such as 0 here, reads as a real mouse.
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  }
  return e;
}

// SDL reports finger positions as fractions from 0 to 1, so these coordinates need the drawable's
// size, not the pixel scale, to become pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

struct State {
  bool pressed, held, released;
  Vec2 at;
};

TEST(InputTranslation, OnePointerInDrawablePixels) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;  // all within one frame
    State after;
  };
  // A high-density window: 2 pixels per point, drawable 1080×1920.
  const std::vector<Case> cases = {
      {"a mouse press, in pixels", {mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, {true, true, false, Vec2(200, 400)}},
      {"a drag", {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEMOTION, 30, 40)}, {true, true, false, Vec2(60, 80)}},
      {"a click inside one frame", {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 6, 6)},
       {true, false, true, Vec2(12, 12)}},
      {"the right button", {mouse(SDL_MOUSEBUTTONDOWN, 5, 5, false, SDL_BUTTON_RIGHT)}, {false, false, false, Vec2(0)}},
      {"a touch's mouse copy", {mouse(SDL_MOUSEBUTTONDOWN, 5, 5, true)}, {false, false, false, Vec2(0)}},
      {"a finger, as a fraction of the drawable", {finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f)},
       {true, true, false, Vec2(540, 480)}},
      {"a second finger is not the pointer",
       {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 4, 0.2f, 0.2f),
        finger(SDL_FINGERUP, 4, 0.2f, 0.2f)},
       {true, true, false, Vec2(540, 960)}},
      {"the mouse while a finger holds",
       {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouse(SDL_MOUSEMOTION, 1, 1), mouse(SDL_MOUSEBUTTONUP, 1, 1)},
       {true, true, false, Vec2(540, 960)}},
  };
  // Fresh objects per case keep a finger held in one row from blocking the pointer in the next.
  // The events are handled before the single sample(), which is why a press and a release in one
  // row can show pressed and released together with held false.
  for (const Case& c : cases) {
    InputTranslator t;
    // The scale serves mouse events: (100, 200) becomes (200, 400). The drawable size serves
    // fingers: (0.5, 0.25) of 1080×1920 becomes (540, 480).
    t.setPixelScale(Vec2(2, 2));
    t.setDrawableSize(Vec2(1080, 1920));
    Input in;
    for (const SDL_Event& e : c.events) t.handle(e, in);
    in.sample();
    EXPECT_EQ(in.pressedThisFrame(), c.after.pressed) << c.what;
    EXPECT_EQ(in.held(), c.after.held) << c.what;
    EXPECT_EQ(in.releasedThisFrame(), c.after.released) << c.what;
    EXPECT_EQ(in.position(), c.after.at) << c.what;
  }
}

TEST(InputTranslation, ACancelledPressEndsOffTheScreen) {
  InputTranslator t;
  Input in;
  t.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), in);
  in.sample();
  ASSERT_TRUE(in.held());
  t.cancel(in);
  in.sample();
  // The release shows up through the next sample(), like a real lift, and the negative x keeps it
  // from landing on anything on the screen.
  EXPECT_TRUE(in.releasedThisFrame());
  EXPECT_LT(in.position().x, 0);
  // The finger's own lift that follows is no second release; a new press works.
  t.handle(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), in);
  in.sample();
  EXPECT_FALSE(in.releasedThisFrame());
  // A mouse press is ignored while a finger holds the pointer, as the table above shows, so this
  // press also proves that cancel() and the late lift left no finger behind.
  t.handle(mouse(SDL_MOUSEBUTTONDOWN, 3, 4), in);
  in.sample();
  EXPECT_TRUE(in.pressedThisFrame());
  t.cancel(in);
  t.cancel(in);  // harmless when nothing is held
  in.sample();
  EXPECT_FALSE(in.held());
}

}  // namespace
}  // namespace pl::test
