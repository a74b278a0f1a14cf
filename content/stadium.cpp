// The stadium every level is built into: the grass round the pitch, the stands along both
// touchlines with their crowd, the corner flags, and the stadium manager's reference points
// (the ball's start spot, the first pitch piece's spot, the hazards' heights, the camera
// target and the best-distance marker).
#include "audio/crowd_handler.h"
#include "audio/freeze_transform.h"
#include "content/scenes.h"
#include "content/character_body.h"
#include "content/shapes.h"
#include "content/templates.h"
#include "level/stadium_manager.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

constexpr float kStandStartZ = -4.0f;
constexpr float kStandLength = 48.0f;   // the longest pitch and its back area
constexpr float kSectionLength = 3.0f;  // one block of spectators
constexpr float kStandX = kPitchHalfWidth + 1.25f;

void standsAndCrowd(pl::Engine& e, pl::Transform& t) {
  auto seats = material("Stand", pl::rgba255(70, 78, 96), "stripes", pl::rgba255(58, 64, 82), 6.0f);
  auto crowd = material("Crowd", pl::rgba255(60, 70, 110), "crowd", pl::rgba255(230, 60, 50), 9.0f);
  auto roof = material("Stand Roof", pl::rgba255(40, 44, 56));
  const float midZ = kStandStartZ + kStandLength / 2;
  pl::GameObject& people = point(e, "Crowd", &t);
  pl::Transform& spectators = point(e, "Spectators", &people.transform()).transform();
  for (float side : {-1.0f, 1.0f}) {
    const float x = kPitchCentreX + side * kStandX;
    shape(e, side < 0 ? "StandLeft" : "StandRight", &t, PrimitiveKind::Box, seats, Vec3(x, 0.35f, midZ),
          Vec3(1.2f, 0.7f, kStandLength), Vec3(0, 0, side * 28.0f));
    shape(e, side < 0 ? "RoofLeft" : "RoofRight", &t, PrimitiveKind::Box, roof, Vec3(x + side * 0.7f, 0.95f, midZ),
          Vec3(0.5f, 0.5f, kStandLength));
    // Blocks of spectators on the stand's slope, a little in front of the seats.
    for (float z = kStandStartZ + kSectionLength / 2; z < kStandStartZ + kStandLength; z += kSectionLength)
      shape(e, "Spectators", &spectators, PrimitiveKind::Box, crowd, Vec3(x - side * 0.03f, 0.37f, z),
            Vec3(1.15f, 0.68f, kSectionLength - 0.05f), Vec3(0, 0, side * 28.0f));
  }
  people.addComponent<CrowdHandler>().Parent = &spectators;
}

// Corner flags at the start of the pitch; their flags keep facing down the pitch.
void cornerFlags(pl::Engine& e, pl::Transform& t) {
  auto pole = material("Flag Pole", pl::rgba255(245, 245, 245));
  auto cloth = material("Flag", pl::rgba255(255, 210, 40), "checker", pl::rgba255(230, 60, 50), 40.0f);
  for (float side : {-1.0f, 1.0f}) {
    pl::GameObject& flag = point(e, "CornerFlag", &t, Vec3(kPitchCentreX + side * kPitchHalfWidth, 0, -0.8f));
    shape(e, "FlagPole", &flag.transform(), PrimitiveKind::Cylinder, pole, Vec3(0, 0.1f, 0), Vec3(0.01f, 0.1f, 0.01f));
    pl::GameObject& c = shape(e, "FlagCloth", &flag.transform(), PrimitiveKind::Box, cloth, Vec3(0, 0.17f, 0),
                              Vec3(0.002f, 0.05f, 0.07f));
    c.addComponent<FreezeTransform>().FreezeYPosition = 0;
  }
}

}  // namespace

StadiumManager& buildStadium(pl::Engine& e) {
  pl::GameObject& root = e.createObject("Stadium");
  pl::Transform& t = root.transform();
  auto surround = material("Surround", pl::rgba255(56, 128, 58), "stripes", pl::rgba255(50, 118, 52), 0.5f);
  shape(e, "Surround", &t, PrimitiveKind::Plane, surround, Vec3(kPitchCentreX, -0.002f, kStandStartZ + kStandLength / 2),
        Vec3(2 * kStandX, 1, kStandLength)).getComponent<pl::MeshRenderer>()->castShadow = false;
  standsAndCrowd(e, t);
  cornerFlags(e, t);

  StadiumManager& stadium = root.addComponent<StadiumManager>();
  stadium.CameraTarget = &e.createObject("CameraTarget").transform();
  stadium.GameStartFootBallPlacementArea =
      &point(e, "GameStartFootBallPlacementArea", &t, Vec3(kPitchCentreX, 0, 0) + kTeamBallSpot).transform();
  stadium.PlayAreaStaringPosition = &point(e, "PlayAreaStaringPosition", &t, Vec3(kPitchCentreX, 0, kPitchStartZ)).transform();
  stadium.PlayAreaZforwardFactor = kPitchPieceLength;
  stadium.BarrelHeightPosition = &point(e, "BarrelHeightPosition", &t, Vec3(0, 0.09f, 0)).transform();
  stadium.SpringHeightPosition = &point(e, "SpringHeightPosition", &t, Vec3(0, 0, 0)).transform();
  auto mark = material("Best Distance", pl::rgba255(255, 210, 40));
  pl::GameObject& best = shape(e, "BallMarker", nullptr, PrimitiveKind::Cylinder, mark, Vec3(0, 0.0028f, 0),
                               Vec3(0.12f, 0.002f, 0.12f));
  best.setActive(false);
  stadium.BallMarker = &best.transform();
  return stadium;
}

}  // namespace passline::content
