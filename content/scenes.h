#pragma once
// The builders of the game's scenes, as an editor's scene files would describe them.
namespace pl {
class Engine;
class GameObject;
}  // namespace pl

namespace passline {
struct GameContent;
class StadiumManager;
class UIManager;
}  // namespace passline

namespace passline::content {

void buildStartupScene(pl::Engine& e, const GameContent& c);
void buildGamePlayScene(pl::Engine& e, const GameContent& c);

// Parts of the gameplay scene.
void buildGamePlayUi(pl::Engine& e, UIManager& ui);  // the canvas and every panel
StadiumManager& buildStadium(pl::Engine& e);        // stands, crowd, camera target, ball spot
void ensureRunServices(pl::Engine& e);              // the objects that live for the whole run
void buildTeamKitDresser(pl::Engine& e);            // dresses the team in the chosen skin
void buildLineDrawing(pl::Engine& e);               // the drawn path, its detector, the surface the finger meets
void buildShotMeter(pl::Engine& e);                 // the swinging meter and its stop button

// The layer of the surface that the finger's ray meets; nothing else lives on it.
inline constexpr int kLineDrawLayer = 8;

}  // namespace passline::content
