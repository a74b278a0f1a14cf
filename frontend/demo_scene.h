#pragma once
// A scene of the front end's own that shows what it draws: a striped pitch, stands with a
// crowd, a goal with its net, characters in each pose, a spinning ball with a trail, a drawn
// path, fire, smoke and coins, and a UI with texts, icons, a loading bar and a button.
// For `passline --demo`, the front end's tests and its benchmark.
#include <string>

namespace pl {

class Engine;

inline constexpr const char* kDemoScene = "FrontEndDemo";
inline constexpr const char* kDemoButton = "DemoBtn";  // pays ten coins into kDemoCoins per click
inline constexpr const char* kDemoCoins = "CoinText";

// Registers the scene with the engine's scene manager (it needs the render, UI and
// animation systems of pl::createEngine).
void registerDemoScene(Engine& engine);
void buildDemoScene(Engine& engine);

}  // namespace pl
