// The start-up scene: a loading bar that fills while the gameplay scene loads behind it.
#include "audio/sound_clips.h"
#include "content/game.h"
#include "content/scenes.h"
#include "content/screen_fit.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"
#include "session/loading.h"

namespace passline::content {

void buildStartupScene(pl::Engine& e, const GameContent&) {
  ensureRunServices(e);
  startMakingGameSounds();  // while the loading bar fills, for the gameplay scene to take
  pl::GameObject& camera = e.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<pl::Camera>().backgroundColor = kLoadingColour;

  UiKit kit(e);
  pl::GameObject& canvas = kit.canvas("Canvas", 0);
  pl::GameObject& screen = kit.fill(canvas, "LoadingScreen");
  ScreenFit& fit = canvas.addComponent<ScreenFit>();
  fit.Target = canvas.getComponent<pl::Canvas>();
  fit.SafeArea = screen.getComponent<pl::UiElement>();
  fit.fit();
  kit.text(screen, "Title", "PASSLINE", 150, anchor::centre, pl::Vec2(0, -270), pl::Vec2(1000, 190), palette::gold);
  kit.text(screen, "Subtitle", "Draw the pass. Beat the keeper.", 48, anchor::centre, pl::Vec2(0, -150),
           pl::Vec2(1000, 80), pl::rgba255(220, 228, 245), false);
  // The loading text and bar stay within 410 units of the centre, so that a landscape window,
  // whose column is 1080 units tall, shows them whole.
  kit.text(screen, "LoadingText", "Loading...", 50, anchor::centre, pl::Vec2(0, 300), pl::Vec2(800, 80),
           pl::rgba255(220, 228, 245), false);
  kit.image(screen, "LoadingBarBack", "rounded", palette::shadow, anchor::centre, pl::Vec2(0, 380), pl::Vec2(760, 60));
  pl::Image& fill = kit.image(screen, "LoadingBar", "rounded", palette::green, anchor::centre, pl::Vec2(0, 380),
                              pl::Vec2(740, 44));
  fill.fillMethod = pl::FillMethod::Horizontal;
  fill.setFillAmount(0);

  Loading& loading = e.createObject("Loading").addComponent<Loading>();
  loading.SceneToLoad = kGamePlayScene;
  loading.Fill = &fill;
}

}  // namespace passline::content
