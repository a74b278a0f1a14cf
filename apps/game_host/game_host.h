#pragma once
// The game's side of the automation interface, shared by passline-sim and passline: its
// sections of the state dump, its operations for the script's `call`, and its bot.
#include <memory>
#include <string>

#include "apps/automation/host.h"
#include "apps/automation/state_dump.h"

namespace passline {

// Adds state, level, wallet, ball, carrier and players to a dump.
void addGameSections(pl::automation::StateDump& dump);

// One line a person reads after a bot run: time, scene, state, level, progress counters.
std::string summaryLine(const nlohmann::json& dump);

class GameHost : public pl::automation::EngineHost {
 public:
  explicit GameHost(pl::Engine& engine);
  ~GameHost() override;
  pl::automation::HostResult call(std::string_view operation, const std::vector<double>& args) override;
  pl::automation::Bot* bot() override { return bot_.get(); }

 private:
  std::unique_ptr<pl::automation::Bot> bot_;
};

}  // namespace passline
