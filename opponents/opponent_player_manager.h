#pragma once
// The opponents' roster: clones opponents from the templates and turns each clone into a
// guard, a running opponent or the goalkeeper, with its number and name.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Transform;
}

namespace passline {

class AIController;

// The opponents' group of one skin: the templates by type, or the opponents made of that skin.
struct OpponentPlayersList {
  std::vector<pl::Handle<AIController>> players;
  void visitHandles(pl::HandleVisitor& v) { v(players); }
};

class OpponentPlayerManager : public pl::Behaviour {
 public:
  static constexpr float kGuardFactor = 2.2f;     // a guard's sweep target, along x
  static constexpr float kGuardSpeed = 0.0015f;  // and the growth of his step limit

  std::vector<OpponentPlayersList> OpponentPlayerTemplates;  // index: skin; list index: type
  std::vector<OpponentPlayersList> OpponentPlayers;          // the opponents made, by skin
  pl::Handle<pl::Transform> OpponentPosition;  // its local position starts the opponents' rows
  pl::Handle<AIController> goalkeeper;
  void visitHandles(pl::HandleVisitor& v) override {
    v(OpponentPlayerTemplates, OpponentPlayers, OpponentPosition, goalkeeper);
  }

  void awake() override;
  void onDestroy() override;

  // An inactive clone of template `type` of skin `skin`, under the current level at the given
  // local pose, named "Opponent ".
  AIController* CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation);
  AIController* ConvertIttoRunningOpponentPlayer(AIController* P, int PlayerNumber_);
  AIController* ConvertIttoGuardOpponentPlayer(AIController* P, bool RightDirection_, int PlayerNumber_);
  AIController* ConvertIttoGoalKeeperOpponentPlayer(AIController* P, int PlayerNumber_);
};

}  // namespace passline
