// UI layout, pointer handling and visibility over a scene the size of a level's, per frame:
// the time each takes per element or renderer, and the heap allocations once it runs (must
// be none). Exits 1 when a frame allocates.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/click_counter.h"

#include "allocation_counter.h"


namespace {

using Clock = std::chrono::steady_clock;
using namespace pl;

struct Scene {
  Engine engine;
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  RenderSystem& render = engine.addSystem<RenderSystem>(engine);
  int elements = 0, renderers = 0, clicks = 0;

  UiElement& node(Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    ++elements;
    return engine.createObject("N", &parent).addComponent<UiElement>(anchor, pos, size);
  }

  void build() {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    // Ten panels of twenty controls each: a HUD and the screens stacked over it.
    for (int p = 0; p < 10; ++p) {
      UiElement& panel = node(canvas.transform(), {0.5f, 0.5f}, {0, 0}, {900, 1500});
      panel.gameObject().addComponent<Image>("panel");
      for (int i = 0; i < 20; ++i) {
        UiElement& e = node(panel.transform(), {0.5f, 0}, {0, 60.0f + 70.0f * i}, {600, 60});
        if (i % 2 == 0) {
          e.gameObject().addComponent<Image>("rounded");
          countClicks(e.gameObject().addComponent<Button>(), clicks);
        }
        UiElement& label = node(e.transform(), {0.5f, 0.5f}, {0, 0}, {500, 50});
        label.gameObject().addComponent<Text>("Label 0123");
      }
      if (p > 0) panel.gameObject().setActive(p % 3 == 0);
    }
    // A paged view of four pages of skin buttons.
    UiElement& view = node(canvas.transform(), {0.5f, 1}, {0, -200}, {900, 400});
    view.gameObject().addComponent<ScrollView>();
    for (int p = 0; p < 4; ++p) {
      UiElement& page = node(view.transform(), {0.5f, 0.5f}, {0, 0}, {900, 400});
      for (int i = 0; i < 6; ++i) {
        UiElement& b = node(page.transform(), {0, 0.5f}, {80.0f + 140.0f * i, 0}, {120, 120});
        b.gameObject().addComponent<Image>("rounded");
        b.gameObject().addComponent<Button>();
      }
    }
    // A pitch of pieces, players and coins along z, seen by a camera that moves up the pitch.
    GameObject& cam = engine.createObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    for (int i = 0; i < 400; ++i) {
      GameObject& g = engine.createObject("R");
      g.transform().setPosition({static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i) * 0.25f});
      g.addComponent<MeshRenderer>(i % 3 == 0 ? PrimitiveKind::Capsule : PrimitiveKind::Box);
      ++renderers;
    }
    GameObject& line = engine.createObject("Line");
    line.addComponent<LineRenderer>().setPositionCount(200);
    engine.createObject("Trail").addComponent<ParticleEffect>("trail").loop = true;
  }

  void frame(int f) {
    Transform& cam = engine.find("Camera")->transform();
    cam.setPosition({0, 1.5f, static_cast<float>(f % 400) * 0.25f - 2.0f});
    cam.setEulerAngles({25, 0, 0});
    // A finger that taps buttons and swipes the paged view, over and over.
    Input& in = engine.input();
    int phase = f % 40;
    Vec2 button(270, 150);  // the first control of the top panel
    Vec2 view(270, 960 - 100);
    if (phase == 0) in.pointerDown(button);
    if (phase == 2) in.pointerUp(button);
    if (phase == 10) in.pointerDown(view);
    if (phase > 10 && phase < 20) in.pointerMove(view + Vec2(-12.0f * (phase - 10), 0));
    if (phase == 20) in.pointerUp(view + Vec2(-120, 0));
    engine.frame(1.0f / 60.0f);
  }
};

}  // namespace

int main() {
  Scene s;
  s.build();
  for (int f = 0; f < 120; ++f) s.frame(f);  // warm up: lists and buffers reach their size

  const int frames = 2000;
  long allocBefore = g_allocations.load();
  auto t0 = Clock::now();
  for (int f = 120; f < 120 + frames; ++f) s.frame(f);
  auto t1 = Clock::now();
  long allocs = g_allocations.load() - allocBefore;

  // The two systems' own passes, timed apart from the rest of the frame.
  auto t2 = Clock::now();
  for (int i = 0; i < frames; ++i) s.ui.layout();
  auto t3 = Clock::now();
  for (int i = 0; i < frames; ++i) s.render.visibility();
  auto t4 = Clock::now();

  auto us = [](auto a, auto b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
  int shown = static_cast<int>(s.ui.drawOrder().size());
  double frameUs = us(t0, t1) / frames, layoutUs = us(t2, t3) / frames, visUs = us(t3, t4) / frames;
  std::printf("scene: %d UI elements (%d shown), %d mesh renderers, %d clicks\n", s.elements, shown,
              s.renderers, s.clicks);
  std::printf("frame:      %8.2f us\n", frameUs);
  std::printf("layout:     %8.2f us  (%.3f us per shown element, %.0f%% of the frame)\n", layoutUs,
              layoutUs / shown, 100.0 * layoutUs / frameUs);
  std::printf("visibility: %8.2f us  (%.3f us per renderer, %.0f%% of the frame)\n", visUs,
              visUs / s.renderers, 100.0 * visUs / frameUs);
  std::printf("heap allocations in %d frames: %ld\n", frames, allocs);
  if (s.clicks == 0) {
    std::printf("FAIL: the finger never clicked a button\n");
    return 1;
  }
  if (allocs != 0) {
    std::printf("FAIL: the frame loop allocates\n");
    return 1;
  }
  return 0;
}
