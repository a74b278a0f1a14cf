#pragma once
// The game's part of the automation state dump: one JSON value per section, read from the
// managers of the running scene (null where the scene has none).
#include <nlohmann/json_fwd.hpp>

namespace pl {
class Engine;
}

namespace passline {

nlohmann::json reportState();    // the game state's name
nlohmann::json reportLevel();    // number, index, template
nlohmann::json reportWallet();   // coins, current, gems
nlohmann::json reportBall();     // pos, kicked, free, opponentGrab, nonStop
nlohmann::json reportCarrier();  // the ball-carrier's name
nlohmann::json reportPlayers();    // name, pos, rot, active and flags of each team player
nlohmann::json reportOpponents();
nlohmann::json reportPitch();      // pieces, goal, goal reach point, barrels, springs, shown hurdles  // name, pos, rot, active and kind flags of each opponent

}  // namespace passline
