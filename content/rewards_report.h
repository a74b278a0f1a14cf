#pragma once
// The reward screens' part of the automation state dump.
#include <nlohmann/json_fwd.hpp>

namespace passline {

// Each skin's state by page (number, name, locked, presses), the unlocked keys, the chosen and
// the worn skin, the page shown and whether a roulette runs.
nlohmann::json reportSkins();
// Openings so far and each reward button's name, reward and opened flag, in place order.
nlohmann::json reportChest();

}  // namespace passline
