#pragma once
// The rosters' groups: the templates of one skin by type, or the players made of that skin.
#include <vector>

#include "platform/core/handle_visitor.h"

namespace passline {

class PlayerController;
class AIController;

struct PlayersList {
  std::vector<pl::Handle<PlayerController>> players;
  void visitHandles(pl::HandleVisitor& v) { v(players); }
};

struct OpponentPlayersList {
  std::vector<pl::Handle<AIController>> players;
  void visitHandles(pl::HandleVisitor& v) { v(players); }
};

}  // namespace passline
