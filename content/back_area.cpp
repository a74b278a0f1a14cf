// The stadium's back area behind the goal: the distance markers' slots, the coins along the
// shot's path and the stand at its far end; and the distance-marker and coin templates.
#include "content/templates.h"
#include "level/distance_manager.h"
#include "level/stadium_back_area_info.h"
#include "passing/foot_calculator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_effect.h"
#include "session/game_constraints.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

constexpr int kMarkerSlots = 8;
constexpr float kStretch = 1.5f;      // length of one marked stretch (10 feet of the read-out)
constexpr float kFirstSlotZ = 0.3f;   // behind the net
constexpr float kAreaWidth = 2.6f;
// The best shot (15 units long, its curve's control point 4 units up) starts at the penalty
// spot, this far before the back area; its flight's last step, at 73 of its 75 samples, is
// where the area ends, a little beyond the last marker.
constexpr float kBestLength = 15, kBestRise = 4;
constexpr float kSpotToArea = (kGoalLineZ - kPenaltySpotZ) + kGoalDepth + 0.05f;
constexpr float kAreaLength = kBestLength * 73 / 75 - kSpotToArea;
static_assert(kAreaLength > kFirstSlotZ + kMarkerSlots * kStretch, "the best shot flies past the last marker");

}  // namespace

FootCalculator& buildDistanceMarkerTemplate(pl::Engine& e, pl::Transform& holder) {
  auto chalk = material("Marker Line", pl::rgba255(245, 245, 245));
  auto board = material("Marker Board", pl::rgba255(255, 210, 40), "stripes", pl::rgba255(30, 30, 35), 12.0f);
  pl::GameObject& root = e.createObject("FootCalculator", &holder);
  FootCalculator& fc = root.addComponent<FootCalculator>();
  pl::BoxCollider& volume = root.addComponent<pl::BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3(kAreaWidth, 0.8f, kStretch);
  volume.center = Vec3(0, 0.4f, kStretch / 2);
  fc.StartPoint = &point(e, "StartPoint", &root.transform()).transform();
  fc.EndPoint = &point(e, "EndPoint", &root.transform(), Vec3(0, 0, kStretch)).transform();
  shape(e, "MarkerLine", &root.transform(), PrimitiveKind::Box, chalk, Vec3(0, 0.001f, 0),
        Vec3(kAreaWidth, 0.002f, 0.025f));
  for (float x : {-1.0f, 1.0f})
    shape(e, "MarkerBoard", &root.transform(), PrimitiveKind::Box, board, Vec3(x * (kAreaWidth / 2 + 0.08f), 0.06f, 0),
          Vec3(0.1f, 0.12f, 0.03f));
  return fc;
}

pl::GameObject& buildCoin(pl::Engine& e, pl::Transform& parent, Vec3 position) {
  static const auto gold = material("Coin", pl::rgba255(255, 205, 50));
  pl::GameObject& coin =
      shape(e, "Coin", &parent, PrimitiveKind::Cylinder, gold, position, Vec3(0.07f, 0.006f, 0.07f), Vec3(90, 0, 0));
  coin.setTag(Tags::Coin);
  pl::SphereCollider& c = coin.addComponent<pl::SphereCollider>();
  c.isTrigger = true;
  c.radius = 2.2f;  // in the coin's 0.07 units: 0.15, so that a ball flying past in one step still touches it
  coin.addComponent<pl::AudioSource>();
  pl::GameObject& burst = point(e, "CoinBurst", &coin.transform());
  auto& fx = burst.addComponent<pl::ParticleEffect>("coinburst");
  fx.size = 0.3f;
  burst.setActive(false);
  return coin;
}

StadiumBackAreaInfo& buildBackAreaTemplate(pl::Engine& e, pl::Transform& holder, FootCalculator& marker) {
  auto grass = material("Back Grass", pl::rgba255(70, 156, 60), "stripes", pl::rgba255(60, 138, 52), 1.0f / kStretch);
  auto stand = material("Stand", pl::rgba255(60, 70, 110), "crowd", pl::rgba255(230, 60, 50), 9.0f);
  pl::GameObject& root = e.createObject("StadiumBackArea", &holder);
  StadiumBackAreaInfo& info = root.addComponent<StadiumBackAreaInfo>();

  shape(e, "BackGrass", &root.transform(), PrimitiveKind::Plane, grass, Vec3(0, 0.0005f, kAreaLength / 2),
        Vec3(kAreaWidth + 1.4f, 1, kAreaLength));
  // The ground reaches under the end stand, so that the best shot, which lands near the far end,
  // rolls to rest there instead of falling off the edge of the world.
  constexpr float kGroundLength = kAreaLength + 4.0f;
  pl::BoxCollider& ground = root.addComponent<pl::BoxCollider>();
  ground.size = Vec3(kAreaWidth + 1.4f, 0.1f, kGroundLength);
  ground.center = Vec3(0, -0.05f, kGroundLength / 2);

  pl::Transform& slots = point(e, "FootDistanceParts", &root.transform()).transform();
  for (int i = 0; i < kMarkerSlots; ++i)
    info.FootDistanceParts.push_back(
        &point(e, "Slot", &slots, Vec3(0, 0, kFirstSlotZ + i * kStretch)).transform());

  // Coins along the flight of the best shot.
  pl::Transform& coins = point(e, "Coins", &root.transform()).transform();
  for (float u = 3; u <= 12.1f; u += 1.5f) {
    const float t = u / kBestLength;
    buildCoin(e, coins, Vec3(0, 0.0265f + 2 * (1 - t) * t * kBestRise, u - kSpotToArea));
  }

  // The stand at the far end, its spectators thinned at random each time it shows.
  shape(e, "EndStand", &root.transform(), PrimitiveKind::Box, stand,
        Vec3(0, 0.4f, kAreaLength + 0.6f), Vec3(8, 0.8f, 1.2f), Vec3(-28, 0, 0));
  // The stand's foot stops the ball: the best shot's flight ends just short of it (its last
  // step is kAreaLength from the area's start), and the ball, handed to physics there, drops at
  // the foot of the stand in view instead of rolling on into it. Just clear of the flight, so
  // the shot itself, its distance and its coins are what they were.
  pl::GameObject& backstop = point(e, "Backstop", &root.transform());
  pl::BoxCollider& wall = backstop.addComponent<pl::BoxCollider>();
  constexpr float kWallDepth = 0.5f, kWallHeight = 1.2f, kClearOfFlight = 0.05f;
  wall.size = Vec3(kAreaWidth + 1.4f, kWallHeight, kWallDepth);
  wall.center = Vec3(0, kWallHeight / 2, kAreaLength + kClearOfFlight + kWallDepth / 2);

  DistanceManager& distances = root.addComponent<DistanceManager>();
  distances.FootCalculatorTemplate = &marker;
  return info;
}

}  // namespace passline::content
