#pragma once
// The line under the HUD that says progress is not being saved, over every panel but the
// pause card and the fade.
#include "content/ui_kit.h"

namespace passline::content {

void buildStoreNotice(pl::Engine& e, UiKit& kit, pl::GameObject& safe);

}  // namespace passline::content
