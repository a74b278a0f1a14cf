#pragma once
// A pressable control: runs its bound calls, in order, when a press that began on it is
// released on it (a press that slides off, or turns into a scroll, does nothing).
#include "platform/core/component.h"
#include "platform/core/scene_call.h"
#include "platform/render/color.h"

namespace pl {

class Button final : public Component {
 public:
  bool interactable = true;
  CallList onClick;  // bound by the scene: a target component and its method, per call
  Color normalColor = colors::white;
  Color pressedColor = rgba255(200, 200, 200);
  Color disabledColor = rgba255(200, 200, 200, 128);

  // Binds `method` of `target` (see bindCall) after the calls already bound.
  Button& addCall(Component& target, std::string_view method, std::optional<int> argument = {}) {
    onClick.add(target, method, argument);
    return *this;
  }
  void invoke() { onClick.invoke(); }  // runs the calls now, in order

  bool pressed() const { return pressed_; }  // held down with the pointer on it
  // The tint for the renderer to multiply into the object's image: disabled, pressed, normal.
  Color tint() const;

  void onDisable() override { pressed_ = false; }
  void visitHandles(HandleVisitor& v) override { v(onClick); }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace pl
