#pragma once
// The cards that show each new idea once (a runner, a guard, a barrel, a spring board, a
// hurdle, a pass that must curve): a picture of the move, its name, a line, and GOT IT.
#include "content/ui_kit.h"

namespace passline::content {

void buildIntroCards(pl::Engine& e, UiKit& kit, pl::GameObject& safe);

}  // namespace passline::content
