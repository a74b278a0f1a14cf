#pragma once
// The game's side of the automation interface, shared by passline-sim and passline: its
// sections of the state dump, its operations for the script's `call`, and its bot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/automation/host.h"
#include "apps/automation/state_dump.h"
#include "apps/game_host/bot_skill.h"

namespace passline {

// Adds state, level, wallet, ball, carrier and players to a dump.
void addGameSections(pl::automation::StateDump& dump);

// One line a person reads after a bot run: time, scene, state, level, progress counters.
std::string summaryLine(const nlohmann::json& dump);

// The skill that --bot-skill names; null, with the message to print, for a name no skill has.
const BotSkill* botSkillNamed(std::string_view name, std::string& error);

class GameHost : public pl::automation::EngineHost {
 public:
  // Its bot plays with `skill`; `seed` (the run's) seeds the skill's dice.
  explicit GameHost(pl::Engine& engine, const BotSkill& skill = BotSkill::expert(), uint64_t seed = 1);
  ~GameHost() override;
  pl::automation::HostResult call(std::string_view operation, const std::vector<double>& args) override;
  // A bare number N is team player N, whatever his name (a spring board renames the player
  // standing at it "nothim"); a name two team players share is refused.
  pl::automation::HostResult pitchPointUnder(std::string_view objectName, pl::Vec2& pitchXZ) override;
  pl::automation::Bot* bot() override { return bot_.get(); }

 private:
  std::unique_ptr<pl::automation::Bot> bot_;
};

}  // namespace passline
