// The page's home-screen icon, drawn by the game's own UI sprites: a ball with the play mark
// on the pitch's green, filling the square (launchers may cut it to a circle). The page
// shows it in place of the game when opened with `?icon`; tests/web/make_icons.mjs takes
// the pictures that the manifest lists.
#include "apps/passline-web/page.h"
#include "content/ui_kit.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"

namespace passline::web {

void showIcon(pl::Engine& engine) {
  auto* scenes = engine.system<pl::SceneManager>();
  scenes->registerScene("Icon", [](pl::Engine& e) {
    using namespace passline::content;
    UiKit ui(e);
    pl::GameObject& canvas = ui.canvas("IconCanvas", 0);
    pl::Canvas* c = canvas.getComponent<pl::Canvas>();
    c->referenceResolution = {1000, 1000};
    pl::GameObject& back = ui.fill(canvas, "Pitch");
    back.addComponent<pl::Image>("", pl::rgba255(31, 122, 58));
    ui.image(canvas, "Stripe", "", pl::rgba255(44, 150, 72), anchor::centre, {0, 0}, {1000, 330});
    ui.image(canvas, "BallShadow", "shadow", pl::rgba255(0, 0, 0, 110), anchor::centre, {18, 40}, {600, 600});
    ui.image(canvas, "Ball", "circle", palette::ink, anchor::centre, {0, 0}, {560, 560});
    ui.image(canvas, "Play", "play", pl::rgba255(31, 122, 58), anchor::centre, {30, 0}, {260, 260});
  });
  scenes->loadSceneImmediately("Icon");
}

}  // namespace passline::web
