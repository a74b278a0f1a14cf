#pragma once
// Small behaviours that make the screens move and fit: a card that pops in and shrinks to fit
// its safe area, a backdrop that fades in, and a one-line text that shrinks instead of wrapping.
#include <cstddef>
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Image;
class Text;
}  // namespace pl

namespace passline::content {

// On a modal card: scales the card down (never up) to fit inside its parent with a margin, and
// pops it in from a little smaller each time the panel is shown.
class CardFit : public pl::Behaviour {
 public:
  float margin = 12.0f;
  void onEnable() override;
  void lateUpdate() override;

 private:
  float fitScale() const;
  float pop_ = 1.0f;  // grows to 1 as the card pops in
};

// On a full-screen image: fades its colour's alpha in from 0 each time it is shown.
class FadeIn : public pl::Behaviour {
 public:
  float seconds = 0.25f;
  void awake() override;
  void onEnable() override;

 private:
  float alpha_ = 1.0f;
};

// On a full-screen image over a scene just loaded: fades it out, then puts it away, so the
// scene comes in from the colour of the one before.
class FadeOut : public pl::Behaviour {
 public:
  float seconds = 0.45f;
  void start() override;
};

// On a text that must stay on one line: shrinks its font so the line fits its rectangle.
class FitText : public pl::Behaviour {
 public:
  void awake() override;
  void lateUpdate() override;

 private:
  float base_ = 0;
  // The fit depends on the line's length and its room only; keeping the length, not a copy of
  // the text, leaves nothing to allocate when a label's text grows in play.
  std::size_t fittedLength_ = 0;
  float fittedWidth_ = 0;
};

// On a button: held down, it squashes (wider, flatter, its label with it) and springs back
// when let go, from whatever scale its screen gives it.
class PressSquash : public pl::Behaviour {
 public:
  static constexpr float kWider = 0.06f, kFlatter = 0.12f;  // at full squash
  static constexpr float kSpeed = 14.0f;                     // squashes a second, unscaled (pauses too)
  void lateUpdate() override;
  void onDisable() override;  // a button hidden by its own press comes back at rest

 private:
  float squash_ = 0;  // 0 at rest, 1 fully squashed
  pl::Vec3 rest_{1, 1, 1};
  bool held_ = false;
};

// On a text: a counter that rolls to the value it follows, a step a frame over `seconds`
// (unscaled), and pops when it settles; shown at once when it is first shown.
class RollingNumber : public pl::Behaviour {
 public:
  std::function<int()> Source;  // the value the counter stands for
  float seconds = 0.6f;
  void onEnable() override;
  void lateUpdate() override;

 private:
  void show(int value);
  int shown_ = 0, from_ = 0, to_ = 0;
  float t_ = 1;  // 0 to 1 along the roll; 1 at rest
};

// On a text's plate: the plate is drawn only while its text is shown, so the game may show and
// hide the text alone.
class PlateLink : public pl::Behaviour {
 public:
  pl::Handle<pl::GameObject> Label;
  void visitHandles(pl::HandleVisitor& v) override { v(Label); }
  void lateUpdate() override;
};

}  // namespace passline::content
