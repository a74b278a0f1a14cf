// The shot meter: an arc of coloured bands standing on the last pitch piece, the way points the
// pointer sweeps along (out to one end, across, and back), its centre, the pointer, and the
// stop button on a canvas of its own. The level places the arc when the penalty-kick player
// has the ball.
#include <cmath>

#include "content/scenes.h"
#include "content/shot_meter_fit.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"
#include "shot/hit_point_meter_handler.h"
#include "shot/shot_meter_display.h"

namespace passline::content {

namespace {

constexpr float kHalfWidth = 0.16f;  // the arc's reach from its centre, beyond the meter's 0.12 edge
constexpr float kRise = 0.035f;      // how far the arc's middle stands above its ends
constexpr float kBaseHeight = 0.385f;  // above the pitch: over the keeper's head in the shot camera's view
constexpr int kBands = 9;
constexpr pl::Vec2 kBarSize(860, 84);  // the bar on the screen, canvas units
constexpr float kBarLift = -490;       // its bottom above the screen's, over the stop button

pl::Vec3 onArc(float x) { return pl::Vec3(x, kBaseHeight + kRise * (1 - (x / kHalfWidth) * (x / kHalfWidth)), 0); }

pl::GameObject& shape(pl::Engine& e, pl::Transform& parent, const char* name, pl::PrimitiveKind kind,
                      std::shared_ptr<pl::Material> m, pl::Vec3 pos, pl::Vec3 scale) {
  pl::GameObject& go = e.createObject(name, &parent);
  go.transform().setLocalPosition(pos);
  go.transform().setLocalScale(scale);
  go.addComponent<pl::MeshRenderer>(kind, std::move(m)).castShadow = false;
  return go;
}

enum class Zone { Green, Yellow, Red };  // the middle, beside it, the ends

Zone zoneOf(int band) {
  const int fromCentre = std::abs(band - kBands / 2);
  return fromCentre == 0 ? Zone::Green : fromCentre <= 2 ? Zone::Yellow : Zone::Red;
}

pl::Color bandColour(int i) {
  switch (zoneOf(i)) {
    case Zone::Green: return pl::rgba255(70, 210, 80);
    case Zone::Yellow: return pl::rgba255(250, 206, 50);
    case Zone::Red: break;
  }
  return pl::rgba255(228, 70, 60);
}

// The bar on the screen, above the stop button and clear of the kicker: the zones as on the
// arc, each kind marked by a shape as well as its colour, an outlined needle.
ShotMeterDisplay& buildMeterDisplay(UiKit& kit, pl::GameObject& canvas) {
  pl::GameObject& holder = kit.fill(canvas, "ShotMeterDisplay");
  ShotMeterDisplay& display = holder.addComponent<ShotMeterDisplay>();
  display.ArcHalfWidth = kHalfWidth;
  display.BarHalfWidth = kBarSize.x / 2;
  pl::Image& frame = kit.image(holder, "ShotMeterBar", "rounded", pl::rgba255(10, 16, 32), anchor::bottom,
                               pl::Vec2(0, kBarLift), kBarSize + pl::Vec2(24, 24));
  const float bandWidth = kBarSize.x / kBands;
  for (int i = 0; i < kBands; ++i) {
    pl::Image& band = kit.image(frame.gameObject(), "MeterZone", "rect", bandColour(i), anchor::centre,
                                pl::Vec2(bandWidth * (static_cast<float>(i) - (kBands - 1) / 2.0f), 0),
                                pl::Vec2(bandWidth - 4, kBarSize.y));
    // Each kind of zone has its own mark: the star in the green, a dot in the yellow, a cross
    // in the red.
    const Zone zone = zoneOf(i);
    if (zone == Zone::Green)
      kit.image(band.gameObject(), "MeterStar", "star", palette::ink, anchor::centre, pl::Vec2(0), pl::Vec2(50, 50));
    else if (zone == Zone::Yellow)
      kit.image(band.gameObject(), "MeterDot", "circle", pl::rgba255(40, 30, 0, 200), anchor::centre, pl::Vec2(0),
                pl::Vec2(20, 20));
    else
      kit.image(band.gameObject(), "MeterCross", "cross", pl::rgba255(255, 255, 255, 220), anchor::centre, pl::Vec2(0),
                pl::Vec2(34, 34));
  }
  pl::GameObject& needle = kit.node(frame.gameObject(), "ShotMeterNeedle", anchor::centre, pl::Vec2(0), pl::Vec2(0, 0));
  kit.image(needle, "NeedleOutline", "rounded", pl::rgba255(10, 16, 32), anchor::centre, pl::Vec2(0), pl::Vec2(40, 150));
  kit.image(needle, "NeedleCore", "rounded", palette::ink, anchor::centre, pl::Vec2(0), pl::Vec2(22, 132));
  display.Needle = &needle;
  pl::Text& hint = kit.plated(holder, "ShotMeterHintText", "Tap in the GREEN", 60, anchor::bottom,
                              pl::Vec2(0, kBarLift - kBarSize.y - 60), pl::Vec2(620, 96), pl::rgba255(120, 230, 120));
  display.Hint = hint.transform().parent() ? &hint.transform().parent()->gameObject() : nullptr;
  std::vector<pl::Image*> images;
  holder.getComponentsInChildren(images, true);
  for (pl::Image* i : images) i->raycastTarget = false;  // the stop button below takes the taps
  display.Panel = &frame.gameObject();
  if (display.Hint) display.Hint->setActive(false);
  return display;
}

}  // namespace

void buildShotMeter(pl::Engine& e) {
  pl::GameObject& root = e.createObject("HitPointMeterHandler");
  HitPointMeterHandler& meter = root.addComponent<HitPointMeterHandler>();
  meter.speed = 1.6f;

  // The arc on the pitch carries the pointer's path only: the player reads the meter on the
  // screen (below), where nothing of the stadium or the kicker stands over it.
  pl::GameObject& parent = e.createObject("HitPointParent", &root.transform());
  pl::Transform& t = parent.transform();

  pl::GameObject& centre = e.createObject("CenterPoint", &t);
  centre.transform().setLocalPosition(onArc(0));
  meter.CenterPoint = &centre.transform();

  // Out to the right end, across to the left, and back: the restart of each loop is seamless.
  const float xs[] = {0, kHalfWidth * 0.5f, kHalfWidth, kHalfWidth * 0.5f, 0, -kHalfWidth * 0.5f, -kHalfWidth,
                      -kHalfWidth * 0.5f, 0};
  for (float x : xs) {
    pl::GameObject& wp = e.createObject("SliderPoint", &t);
    wp.transform().setLocalPosition(onArc(x));
    meter.SliderPath.push_back(&wp.transform());
  }

  pl::GameObject& slider = e.createObject("Slider", &t);
  slider.transform().setLocalPosition(onArc(0));
  meter.Slider = &slider.transform();
  auto pointerLook = pl::Material::make("MeterPointer", pl::rgba255(255, 255, 255));
  pointerLook->emissive = true;
  pl::GameObject& pointer = shape(e, slider.transform(), "PointerMesh", pl::PrimitiveKind::Box, pointerLook,
                                  pl::Vec3(0, 0, -0.004f), pl::Vec3(0.008f, 0.06f, 0.004f));
  meter.PointerMesh = pointer.getComponent<pl::MeshRenderer>();
  meter.PointerMesh->setEnabled(false);
  pointer.setActive(false);
  parent.setActive(false);
  meter.HitPointParent = &parent;

  UiKit kit(e);
  pl::GameObject& canvas = kit.canvas("ShotMeterCanvas", 1);
  pl::Button& stop = kit.button(canvas, "SliderStopBtn", "SHOOT!", palette::orange, anchor::bottom,
                                pl::Vec2(0, -260), pl::Vec2(620, 190), pl::bindCall(meter, "StopSlider"));
  stop.gameObject().setActive(false);
  meter.SliderStopBtn = &stop.gameObject();
  ShotMeterDisplay& display = buildMeterDisplay(kit, canvas);
  ShotMeterFit& fit = canvas.addComponent<ShotMeterFit>();
  fit.Target = canvas.getComponent<pl::Canvas>();
  fit.Bar = display.Panel->getComponent<pl::UiElement>();
  fit.Hint = display.Hint->getComponent<pl::UiElement>();
  fit.Stop = stop.gameObject().getComponent<pl::UiElement>();
  fit.fit();
}

}  // namespace passline::content
