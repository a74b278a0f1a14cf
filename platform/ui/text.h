#pragma once
// A text label drawn in its element's rectangle.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace pl {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text final : public Component {
 public:
  Text() = default;
  explicit Text(std::string_view s, float fontSize = 48.0f) : fontSize(fontSize), text_(s) {}

  float fontSize = 48.0f;  // height of a line, canvas units
  Color color = rgba255(50, 50, 50);
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool bold = false;
  bool raycastTarget = false;  // labels let presses through unless told otherwise

  const std::string& text() const { return text_; }
  void setText(std::string_view s) { text_.assign(s.data(), s.size()); }  // reuses its buffer

 private:
  std::string text_;
};

}  // namespace pl
