#pragma once
// Fills the back area's slots with distance markers numbered 10, 20, 30, … feet. It sits on
// the back-area template, so it runs when the level build first shows the back area.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class FootCalculator;

class DistanceManager : public pl::Behaviour {
 public:
  pl::Handle<FootCalculator> FootCalculatorTemplate;
  std::vector<pl::Handle<pl::Transform>> FootDistanceParts;
  void visitHandles(pl::HandleVisitor& v) override { v(FootCalculatorTemplate, FootDistanceParts); }

  void awake() override;
  void onDestroy() override;

  void CreateFootCalculatorDistances();
};

}  // namespace passline
