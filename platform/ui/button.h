#pragma once
// A pressable control: runs its actions, in order, when a press that began on it is released
// on it (a press that slides off, or turns into a scroll, does nothing).
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace pl {

class Button final : public Component {
 public:
  using Action = std::function<void()>;

  bool interactable = true;
  std::vector<Action> onClick;  // bound by the scene; run in order
  Color normalColor = colors::white;
  Color pressedColor = rgba255(200, 200, 200);
  Color disabledColor = rgba255(200, 200, 200, 128);

  void addAction(Action a) { onClick.push_back(std::move(a)); }
  void invoke();  // runs the actions now, in order (actions added meanwhile wait for the next)

  bool pressed() const { return pressed_; }  // held down with the pointer on it
  // The tint for the renderer to multiply into the object's image: disabled, pressed, normal.
  Color tint() const;

  void onDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace pl
