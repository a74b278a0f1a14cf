// The page's home-screen icons, drawn by the game's own UI sprites: a ball with the play mark
// on the pitch's green, filling the square. The plain icon's ball is large; the maskable
// one's keeps inside the middle 80 % circle that every launcher's mask leaves whole. The
// page shows one in place of the game when opened with `?icon` (or `?icon=maskable`);
// tests/web/make_icons.mjs takes the pictures that the manifest lists.
#include "apps/passline-web/page.h"
#include "content/ui_kit.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"

namespace passline::web {

void showIcon(pl::Engine& engine, bool maskable) {
  auto* scenes = engine.system<pl::SceneManager>();
  const float k = maskable ? 1.0f : 1.4f;  // the maskable ball's 560 units are 70 % across
  scenes->registerScene("Icon", [k](pl::Engine& e) {
    using namespace passline::content;
    UiKit ui(e);
    pl::GameObject& canvas = ui.canvas("IconCanvas", 0);
    pl::Canvas* c = canvas.getComponent<pl::Canvas>();
    c->referenceResolution = {1000, 1000};
    pl::GameObject& back = ui.fill(canvas, "Pitch");
    back.addComponent<pl::Image>("", pl::rgba255(31, 122, 58));
    ui.image(canvas, "Stripe", "", pl::rgba255(44, 150, 72), anchor::centre, {0, 0}, {1000, 330});
    ui.image(canvas, "BallShadow", "shadow", pl::rgba255(0, 0, 0, 110), anchor::centre, {18 * k, 40 * k},
             {600 * k, 600 * k});
    ui.image(canvas, "Ball", "circle", palette::ink, anchor::centre, {0, 0}, {560 * k, 560 * k});
    ui.image(canvas, "Play", "play", pl::rgba255(31, 122, 58), anchor::centre, {30 * k, 0}, {260 * k, 260 * k});
  });
  scenes->loadSceneImmediately("Icon");
}

}  // namespace passline::web
