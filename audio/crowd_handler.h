#pragma once
// Thins out a stand's spectators: each time the crowd is enabled, every spectator is shown or
// hidden at random, one chance in two.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class CrowdHandler : public pl::Behaviour {
 public:
  pl::Handle<pl::Transform> Parent;  // its direct children are the spectators
  void visitHandles(pl::HandleVisitor& v) override { v(Parent); }

  void onEnable() override { AdjustAudience(); }
  void AdjustAudience();
};

}  // namespace passline
