#pragma once
// Animates the line-drawing hint of the tutorial panel: a line that fills, jumps back, fills.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Image;
}

namespace passline {

class TutorialHandler : public pl::Behaviour {
 public:
  pl::Handle<pl::Image> Line;

  void onEnable() override { DrawLine(); }
  void DrawLine();
};

}  // namespace passline
