#pragma once
// The game's bot: a player. It works the menus (play, next level, retry), draws a path from the
// ball-carrier to the next team-mate, stops the shot meter near its centre, and plays level
// after level with its finger, as a person would; its report says, level by level, what
// happened. It draws round the opponents, foreseeing their sweeps and walks, and waits for a
// gap when there is none yet.
#include <memory>

#include "apps/automation/host.h"

namespace passline {

std::unique_ptr<pl::automation::Bot> makePlayerBot();

}  // namespace passline
