// The stadium every level is built into: the grass, the stands with their crowd, the ball's
// start spot and the camera target.
#include "content/scenes.h"
#include "level/stadium_manager.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace passline::content {

namespace {

pl::GameObject& prop(pl::Engine& e, pl::Transform& parent, const char* name, pl::PrimitiveKind kind,
                     std::shared_ptr<pl::Material> m, pl::Vec3 pos, pl::Vec3 scale) {
  pl::GameObject& go = e.createObject(name, &parent);
  go.transform().setLocalPosition(pos);
  go.transform().setLocalScale(scale);
  pl::MeshRenderer& r = go.addComponent<pl::MeshRenderer>(kind, std::move(m));
  r.castShadow = false;
  return go;
}

}  // namespace

void buildStadium(pl::Engine& e) {
  pl::GameObject& root = e.createObject("Stadium");
  pl::Transform& t = root.transform();

  auto grass = pl::Material::make("Grass", pl::rgba255(74, 170, 72));
  grass->secondaryColor = pl::rgba255(62, 150, 62);
  grass->pattern = "stripes";
  grass->patternScale = 3;
  auto surround = pl::Material::make("Surround", pl::rgba255(56, 128, 58));
  auto stand = pl::Material::make("Stand", pl::rgba255(70, 78, 96));
  auto crowd = pl::Material::make("Crowd", pl::rgba255(210, 70, 60));
  crowd->secondaryColor = pl::rgba255(240, 220, 90);
  crowd->pattern = "crowd";
  crowd->patternScale = 14;

  prop(e, t, "Surround", pl::PrimitiveKind::Plane, surround, pl::Vec3(0, -0.002f, 6), pl::Vec3(12, 1, 30));
  prop(e, t, "Grass", pl::PrimitiveKind::Plane, grass, pl::Vec3(0, 0, 6), pl::Vec3(1.8f, 1, 16));
  for (int side = -1; side <= 1; side += 2) {
    float x = side * 1.5f;
    prop(e, t, side < 0 ? "StandLeft" : "StandRight", pl::PrimitiveKind::Box, stand, pl::Vec3(x, 0.12f, 6),
         pl::Vec3(0.8f, 0.24f, 18));
    pl::GameObject& people = prop(e, t, side < 0 ? "CrowdLeft" : "CrowdRight", pl::PrimitiveKind::Box, crowd,
                                  pl::Vec3(x + side * 0.15f, 0.3f, 6), pl::Vec3(0.6f, 0.2f, 17.5f));
    people.transform().setLocalEulerAngles(pl::Vec3(0, 0, side * -20.0f));
  }

  StadiumManager& stadium = root.addComponent<StadiumManager>();
  pl::GameObject& target = e.createObject("CameraTarget");
  stadium.CameraTarget = &target.transform();
  pl::GameObject& spot = e.createObject("GameStartFootBallPlacementArea", &t);
  spot.transform().setLocalPosition(pl::Vec3(0, 0.0265f, 0));
  stadium.GameStartFootBallPlacementArea = &spot.transform();
  pl::GameObject& start = e.createObject("PlayAreaStaringPosition", &t);
  stadium.PlayAreaStaringPosition = &start.transform();
  stadium.PlayAreaZforwardFactor = 4;
}

}  // namespace passline::content
