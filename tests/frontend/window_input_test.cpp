// The window's events reach the game: synthetic SDL mouse and touch events press UI buttons,
// focus changes pause the application, and closing the window ends the loop.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_element.h"
#include "tests/platform/click_counter.h"
#include "tests/frontend/window_fixture.h"

namespace pl::test {
namespace {

// Keeps the pause callbacks in the order they arrive, so a test can check both their values and
// their number. The vector belongs to the test, and `calls` must point at it before the first
// callback, which dereferences it.
class PauseRecorder final : public Behaviour {
 public:
  std::vector<bool>* calls = nullptr;
  void onApplicationPause(bool paused) override { calls->push_back(paused); }
};

// One SDL event to push, in window points (the test window has one pixel per point).
struct Push {
  enum Kind { MouseDown, MouseUp, MouseMove, FingerDown, FingerUp, FingerMove } kind;
  Vec2 at;
  // Read only for the finger kinds, to tell simultaneous touches apart.
  int finger = 1;
  bool fromTouch = false;  // SDL's mouse copy of a touch
  uint8_t button = SDL_BUTTON_LEFT;
};

// Puts one button on a canvas and drives it through SDL's own event queue: `push` queues an event,
// and the poll at the start of `frameAndCapture` hands it to the front end.
class WindowInput : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // GTEST_SKIP in the base only returns from the base's SetUp. Without this check the code below
    // would run with no engine and dereference null.
    if (IsSkipped()) return;
    GameObject& canvas = engine().createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& b = engine().createObject("PlayBtn", &canvas.transform());
    element = &b.addComponent<UiElement>(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(400, 200));
    b.addComponent<Image>("rounded");
    countClicks(b.addComponent<Button>(), clicks);
    frameAndCapture();
  }

  void push(const Push& p) {
    // Zeroing the whole union leaves the fields that a kind doesn't set at 0.
    SDL_Event e{};
    const Uint32 window = SDL_GetWindowID(frontEnd().window().sdl());
    switch (p.kind) {
      case Push::MouseDown:
      case Push::MouseUp:
        e.type = p.kind == Push::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID, which is how a
        // receiver can tell the copy from a real mouse.
        e.button.which = p.fromTouch ? SDL_TOUCH_MOUSEID : 0;
        e.button.button = p.button;
        e.button.state = p.kind == Push::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(p.at.x);
        e.button.y = static_cast<int>(p.at.y);
        break;
      case Push::MouseMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.which = p.fromTouch ? SDL_TOUCH_MOUSEID : 0;
        e.motion.x = static_cast<int>(p.at.x);
        e.motion.y = static_cast<int>(p.at.y);
        break;
      case Push::FingerDown:
      case Push::FingerUp:
      case Push::FingerMove:
        e.type = p.kind == Push::FingerDown ? SDL_FINGERDOWN : p.kind == Push::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = p.finger;
        // With a width of 540, x = 270 becomes 0.5.
        e.tfinger.x = p.at.x / kWidth;  // touch positions are fractions of the window
        e.tfinger.y = p.at.y / kHeight;
        break;
    }
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error. A failure here leaves only `push`; the caller carries on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // Pushes the events one frame apart.
  void play(const std::vector<Push>& events) {
    // A frame after each event keeps a press and its release out of the same poll, so the game
    // sees them in separate frames.
    for (const Push& p : events) {
      push(p);
      frameAndCapture();
    }
    frameAndCapture();
  }

  Vec2 on() const { return element->screenRect().center(); }
  // Lies 40 below the rectangle's minimum on both axes, hence outside the button.
  Vec2 off() const { return element->screenRect().min - Vec2(40, 40); }

  UiElement* element = nullptr;
  int clicks = 0;
};

TEST_F(WindowInput, PressesReachTheButtonAsAFingerWould) {
  struct Case {
    const char* what;
    std::vector<Push> events;
    int clicks;
  };
  const Vec2 a = on(), b = off();
  // The braces fill Push in field order, so a mouse event has to give finger 1 just to reach
  // `fromTouch` and `button`. Each sequence releases whatever it pressed, because the cases share
  // one window and a held press would carry into the next.
  const std::vector<Case> cases = {
      {"a click on it", {{Push::MouseDown, a}, {Push::MouseUp, a}}, 1},
      {"a press that slides off", {{Push::MouseDown, a}, {Push::MouseMove, b}, {Push::MouseUp, b}}, 0},
      {"a press from elsewhere released on it", {{Push::MouseDown, b}, {Push::MouseMove, a}, {Push::MouseUp, a}}, 0},
      {"the right button", {{Push::MouseDown, a, 1, false, SDL_BUTTON_RIGHT}, {Push::MouseUp, a, 1, false, SDL_BUTTON_RIGHT}}, 0},
      {"a finger tap on it", {{Push::FingerDown, a}, {Push::FingerUp, a}}, 1},
      {"a finger that slides off", {{Push::FingerDown, a}, {Push::FingerMove, b}, {Push::FingerUp, b}}, 0},
      {"a second finger while the first holds elsewhere",
       {{Push::FingerDown, b, 1}, {Push::FingerDown, a, 2}, {Push::FingerUp, a, 2}, {Push::FingerUp, b, 1}}, 0},
      {"the mouse copy of a touch, alone", {{Push::MouseDown, a, 1, true}, {Push::MouseUp, a, 1, true}}, 0},
      {"a touch with its mouse copy counts once",
       {{Push::FingerDown, a}, {Push::MouseDown, a, 1, true}, {Push::FingerUp, a}, {Push::MouseUp, a, 1, true}}, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    play(c.events);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(WindowInput, LosingFocusPausesAndDropsAHeldPress) {
  std::vector<bool> calls;
  engine().createObject("Recorder").addComponent<PauseRecorder>().calls = &calls;
  // Runs a frame after queuing the event, so the focus change has been handled when the call
  // returns.
  auto focus = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(frontEnd().window().sdl());
    SDL_PushEvent(&e);
    frameAndCapture();
  };
  // The window server may have taken the focus away already (another test's window came and
  // went): start from a focused window, as a player's press would.
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(frontEnd().focused());
  // Drops any callback caused by gaining focus above, leaving only what the test itself triggers.
  calls.clear();
  push({Push::MouseDown, on()});
  frameAndCapture();
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(frontEnd().focused());
  // Checked before the release is pushed, so only the focus loss can have ended the press.
  EXPECT_FALSE(engine().input().held()) << "the press outlived the focus";
  push({Push::MouseUp, on()});  // the release the window may still see
  frameAndCapture();
  focus(SDL_WINDOWEVENT_FOCUS_LOST);  // repeated: no second pause
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(frontEnd().focused());
  // The first loss records true, the repeated loss adds nothing and the gain records false.
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(clicks, 0) << "a press broken by the focus change still clicked";
}

// The poll that meets the quit event returns false and the next returns true, so the request
// doesn't stick to the front end that later tests share.
TEST_F(WindowInput, AQuitRequestEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(frontEnd().pollEvents());
  EXPECT_TRUE(frontEnd().pollEvents());
}

}  // namespace
}  // namespace pl::test
