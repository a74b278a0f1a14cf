#pragma once
// The stadium's back area behind the goal: the slots of the distance markers, nearest first.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class StadiumBackAreaInfo : public pl::Behaviour {
 public:
  std::vector<pl::Handle<pl::Transform>> FootDistanceParts;
  void visitHandles(pl::HandleVisitor& v) override { v(FootDistanceParts); }
};

}  // namespace passline
