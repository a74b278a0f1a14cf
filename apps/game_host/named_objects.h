#pragma once
// The few objects the bot looks for by name on every frame (the screens' buttons), found as
// Engine::find finds them, without a walk over every object of the scene each time: the
// objects of each name are listed in the engine's order once, and again whenever an object has
// joined or left. Buttons are named when their screen is built and keep their names.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace passline {

class NamedObjects {
 public:
  explicit NamedObjects(std::vector<std::string> names);

  // What engine.find(name) gives; a name not given at construction is looked up by the engine.
  pl::GameObject* find(const pl::Engine& engine, std::string_view name);

 private:
  void refresh(const pl::Engine& engine);

  std::vector<std::string> names_;
  std::vector<std::vector<pl::Handle<pl::GameObject>>> objects_;  // per name, in the engine's order
  size_t count_ = 0;                      // the engine's objects when listed
  pl::Handle<pl::GameObject> last_;       // and its newest
  bool listed_ = false;
};

}  // namespace passline
