#pragma once
// A modal card with a second layout for a short room: on a landscape screen the tall card
// would have to shrink until its controls are too small for a finger, so there its elements
// take the places of a wide layout (two columns side by side) instead, and take their first
// places again when the room grows back. Placed on the card's panel, it follows the screen
// while the panel shows and lays the card out again each time the panel is shown.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class GameObject;
class Text;
class UiElement;
}  // namespace pl

namespace passline::content {

// Where an element sits in its parent: anchor (its pivot too), offset, size, uniform scale and,
// for a text, its font size (0 keeps the font).
struct UiPlace {
  pl::Vec2 at{0.5f, 0.5f};
  pl::Vec2 pos{0, 0};
  pl::Vec2 size{0, 0};
  float scale = 1;
  float fontSize = 0;
};

class CardLayout : public pl::Behaviour {
 public:
  float margin = 12.0f;  // kept free round the card, as its fit keeps

  // The card itself first: its place as built is the tall layout, `wideSize` its wide size.
  void setCard(pl::GameObject& card, pl::Vec2 wideSize);
  // An element of the card: its place as built is the tall layout's, `wide` the wide one's.
  void wide(pl::GameObject& element, UiPlace wide);
  bool wideShown() const { return layout_ == Layout::Wide; }

  void onEnable() override { apply(); }
  void update() override { apply(); }

 private:
  enum class Layout { None, Tall, Wide };
  struct Entry {
    pl::Handle<pl::UiElement> element;
    pl::Handle<pl::Text> text;
    UiPlace tall, wide;
    bool card = false;  // the card's scale belongs to its fit
    void visitHandles(pl::HandleVisitor& v) { v(element, text); }
  };
  void apply();
  static void put(Entry& e, const UiPlace& p);

  std::vector<Entry> entries_;
  pl::Handle<pl::UiElement> card_;
  void visitHandles(pl::HandleVisitor& v) override { v(entries_, card_); }
  pl::Vec2 tallSize_{0, 0};
  Layout layout_ = Layout::None;
};

}  // namespace passline::content
