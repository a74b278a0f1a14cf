#pragma once
// A bot that works the menus as a player would: it starts each level, takes the next level
// after a win and retries after a loss. Playing the pitch itself is for the passing game's bot.
#include <memory>

#include "apps/automation/host.h"

namespace passline {

std::unique_ptr<pl::automation::Bot> makeMenuBot();

}  // namespace passline
