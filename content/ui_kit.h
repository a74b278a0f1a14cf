#pragma once
// Building blocks for the game's screens, in the 1080×1920 reference canvas (x right, y down).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/scene_call.h"
#include "platform/render/color.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace passline::content {

namespace palette {
inline constexpr pl::Color ink = pl::rgba255(255, 255, 255);
inline constexpr pl::Color shadow = pl::rgba255(18, 30, 54, 200);
inline constexpr pl::Color panel = pl::rgba255(22, 34, 62, 235);
inline constexpr pl::Color dim = pl::rgba255(0, 0, 0, 150);
// Button faces under white labels, each dark enough for 4.5:1 or better.
inline constexpr pl::Color green = pl::rgba255(28, 128, 52);
inline constexpr pl::Color orange = pl::rgba255(176, 80, 0);
inline constexpr pl::Color amber = pl::rgba255(255, 170, 40);  // a text colour, on a dark plate
inline constexpr pl::Color blue = pl::rgba255(32, 96, 196);
inline constexpr pl::Color purple = pl::rgba255(118, 56, 196);
inline constexpr pl::Color red = pl::rgba255(186, 44, 40);
inline constexpr pl::Color coral = pl::rgba255(255, 110, 100);  // a text colour, on a dark card
inline constexpr pl::Color gold = pl::rgba255(255, 204, 42);
inline constexpr pl::Color grey = pl::rgba255(96, 104, 122);
inline constexpr pl::Color plate = pl::rgba255(12, 22, 44, 215);   // behind texts over the pitch
inline constexpr pl::Color card = pl::rgba255(22, 34, 62);          // opaque result cards
}  // namespace palette

inline constexpr pl::Color kLoadingColour = pl::rgba255(24, 44, 84);  // the start-up screen's background

namespace palette {
}  // namespace palette

// Named anchor points of a parent rectangle.
namespace anchor {
inline constexpr pl::Vec2 top{0.5f, 0}, bottom{0.5f, 1}, centre{0.5f, 0.5f};
inline constexpr pl::Vec2 topLeft{0, 0}, topRight{1, 0}, bottomLeft{0, 1}, bottomRight{1, 1};
}  // namespace anchor

// A call bound to `method` of the scene's T; none (it does nothing) when the scene has no T.
template <class T>
pl::SceneCall callOn(pl::Engine& e, std::string_view method, std::optional<int> argument = {}) {
  T* target = e.findObjectOfType<T>();
  return target ? pl::bindCall(*target, method, argument) : pl::SceneCall{};
}

class UiKit {
 public:
  // Every button the kit makes clicks through the scene's sound manager, if it has one.
  explicit UiKit(pl::Engine& e);
  pl::Engine& engine() const { return e_; }

  pl::GameObject& canvas(const char* name, int sortOrder);
  // A fixed-size element placed at an anchor point of its parent.
  pl::GameObject& node(pl::GameObject& parent, const char* name, pl::Vec2 at, pl::Vec2 pos, pl::Vec2 size);
  // An element filling its parent.
  pl::GameObject& fill(pl::GameObject& parent, const char* name);
  pl::Image& image(pl::GameObject& parent, const char* name, const char* sprite, pl::Color color, pl::Vec2 at,
                   pl::Vec2 pos, pl::Vec2 size);
  pl::Text& text(pl::GameObject& parent, const char* name, const std::string& s, float fontSize, pl::Vec2 at,
                 pl::Vec2 pos, pl::Vec2 size, pl::Color color = palette::ink, bool bold = true);
  pl::Button& button(pl::GameObject& parent, const char* name, const std::string& label, pl::Color color, pl::Vec2 at,
                     pl::Vec2 pos, pl::Vec2 size, pl::SceneCall action);
  // A modal panel: a dimmed full-screen backdrop that takes presses, and an opaque card in the
  // middle that shrinks to fit a short safe area and pops in when the panel is shown.
  pl::GameObject& modal(pl::GameObject& parent, const char* name, pl::Vec2 cardSize, pl::GameObject** card);
  // A text on a dark rounded plate, legible whatever lies behind it; returns the text.
  pl::Text& plated(pl::GameObject& parent, const char* name, const std::string& s, float fontSize, pl::Vec2 at,
                   pl::Vec2 pos, pl::Vec2 size, pl::Color color = palette::ink);

 private:
  pl::Engine& e_;
  pl::Handle<pl::Component> clickSound_;
};

}  // namespace passline::content
