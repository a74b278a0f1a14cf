#pragma once
// The reward screens of the gameplay scene's interface (the skin screen, the chest, the rate-us
// prompt) and the coin flights into the counter, each with the manager that runs it.
#include "content/ui_kit.h"

namespace passline {
class UIManager;
struct SkinKit;
}  // namespace passline

namespace passline::content {

void buildSkinScreen(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui);
void buildChestScreen(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui);
void buildRateUsScreen(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui);
// After the HUD and the level-complete panel: the coins fly between them.
void buildCoinFlights(pl::Engine& e, UiKit& kit, pl::GameObject& canvas, UIManager& ui);

// A kit drawn flat, shirt with its pattern over shorts and socks, `size` wide (1.3 × as tall).
pl::GameObject& kitPicture(UiKit& kit, pl::GameObject& parent, const char* name, const SkinKit& skin, pl::Vec2 pos,
                           float size);

}  // namespace passline::content
