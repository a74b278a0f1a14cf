#pragma once
// The game's bot: a player. It works the menus (play, next level, retry), draws a path from the
// ball-carrier to the next team-mate, stops the shot meter near its centre, and plays level
// after level with its finger, as a person would; its report says, level by level, what
// happened. How well it plays is its skill (bot_skill.h): the expert draws round the
// opponents, foreseeing their sweeps and walks, and waits for a gap when there is none yet;
// weaker players react later, aim worse, foresee nothing and give up after a few tries.
#include <cstdint>
#include <memory>

#include "apps/automation/host.h"
#include "apps/game_host/bot_skill.h"

namespace passline {

// `seed` seeds the skill's own dice (the expert throws none).
std::unique_ptr<pl::automation::Bot> makePlayerBot(const BotSkill& skill = BotSkill::expert(), uint64_t seed = 1);

}  // namespace passline
