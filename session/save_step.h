#pragma once
// One step of the game as the store keeps it: every store write from construction to the end
// of the scope reaches the file together or not at all. A win (its count, the coins, the key),
// a level advance ("Level", "LevelIndex", a new order) or an opened chest is never saved in
// part, whatever ends the run in between: a kill, a full disk.
#include <optional>

#include "platform/store/store.h"

namespace pl {
class Engine;
}

namespace passline {

class SaveStep {
 public:
  explicit SaveStep(pl::Engine& engine);  // nothing to hold when the engine has no store
  SaveStep(const SaveStep&) = delete;
  SaveStep& operator=(const SaveStep&) = delete;

 private:
  std::optional<pl::Store::Transaction> transaction_;
};

}  // namespace passline
