// The drawn path's furniture: the line and its three looks, the trail that follows the finger,
// the detector at the path's end, and the flat surface under the pitch that the finger's ray
// meets (on a layer of its own that touches nothing in the physics).
#include "content/scenes.h"
#include "passing/line_controller.h"
#include "passing/path_refusal_marker.h"
#include "passing/wrong_path_detector.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"

namespace passline::content {

namespace {

// The newest point may trail the finger by up to the points' spacing (0.2): the detector's
// reach makes a path that ends on a team-mate meet his detector all the same.
constexpr float kDetectorRadius = 0.1f;

std::shared_ptr<pl::Material> lineLook(const char* name, pl::Color c) {
  auto m = pl::Material::make(name, c);
  m->emissive = true;  // the path reads the same in the stadium's light and its shadows
  return m;
}

}  // namespace

void buildLineDrawing(pl::Engine& e) {
  if (pl::PhysicsWorld* physics = e.system<pl::PhysicsWorld>())
    for (int layer = 0; layer < 32; ++layer) physics->setLayerCollision(kLineDrawLayer, layer, false);

  pl::GameObject& surface = e.createObject("LineDrawSurface");
  surface.setLayer(kLineDrawLayer);
  surface.transform().setPosition(pl::Vec3(0, -0.005f, 6));
  surface.addComponent<pl::BoxCollider>().size = pl::Vec3(12, 0.01f, 40);

  pl::GameObject& root = e.createObject("LineController");
  LineController& lc = root.addComponent<LineController>();
  lc.LineDrawMat = lineLook("LineDraw", pl::rgba255(255, 255, 255, 235));
  lc.LineFollowMat = lineLook("LineFollow", pl::rgba255(255, 214, 64, 235));
  lc.LineWrongMat = lineLook("LineWrong", pl::rgba255(232, 64, 56, 235));
  lc.Layer = pl::LayerMask::only(kLineDrawLayer);

  pl::GameObject& line = e.createObject("Line", &root.transform());
  pl::LineRenderer& lr = line.addComponent<pl::LineRenderer>();
  lr.width = 0.035f;
  lr.setSharedMaterial(lc.LineDrawMat);
  lc.LR = &lr;

  pl::GameObject& trail = e.createObject("LineTrail", &root.transform());
  pl::ParticleEffect& sparkle = trail.addComponent<pl::ParticleEffect>("trail");
  sparkle.loop = true;
  sparkle.size = 0.06f;
  sparkle.color = pl::rgba255(255, 255, 255, 200);
  lc.TrailParticle = &trail.transform();

  pl::GameObject& detector = e.createObject("WrongPathDetector");
  pl::SphereCollider& volume = detector.addComponent<pl::SphereCollider>();
  volume.radius = kDetectorRadius;
  volume.isTrigger = true;
  pl::Rigidbody& body = detector.addComponent<pl::Rigidbody>();
  body.setUseGravity(false);
  body.setKinematic(true);
  lc.WrongPathDetector = &detector.addComponent<WrongPathDetector>();
  // Built with the gameplay panel, which the interface's builder makes first.
  if (pl::GameObject* refusal = e.findIncludingInactive("PathRefusal"))
    lc.RefusalMarker = refusal->getComponent<PathRefusalMarker>();
}

}  // namespace passline::content
