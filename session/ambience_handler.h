#pragma once
// What plays under the game, by its state: the menus' music on the menus, play's music and the
// crowd's murmur during a level, and play's music alone on the end screens.
#include "platform/core/behaviour.h"

namespace passline {

class AmbienceHandler : public pl::Behaviour {
 public:
  void update() override;
};

}  // namespace passline
