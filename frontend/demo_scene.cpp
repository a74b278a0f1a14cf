/*
 * Builds a small football scene entirely in code, to show primitives, patterned materials, posed
 * characters, particle effects, a line and a working UI together. registerDemoScene hands the
 * scene manager a builder, which makes the camera and then the stadium, props, people and UI. Most
 * 3D objects pass through shape(), and UI ones mostly through uiObject() and label(). Once built,
 * the scene is moved by its looping effects, the animators and two small behaviours, and a press
 * of the button pays coins into a text.
 */
#include "frontend/demo_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace pl {

namespace {

// The demo's coin counter: each call pays ten coins into the text it shows.
class DemoCoins final : public Component {
 public:
  // Set by ui() after the text exists; until then a payment does nothing.
  Handle<Text> Counter;
  // Has to agree with the text ui() gives the counter at the start, \"1250\", as the label is not
  // refreshed before the first payment.
  int total = 1250;

  // The sum is raised inside the setText call, so without a text the total stays as it was. The
  // first call shows 1260.
  void PayTen() {
    if (Text* t = Counter.get()) t->setText(std::to_string(total += 10));
  }
  void visitHandles(HandleVisitor& v) override { v(Counter); }
  // Lists the methods that can be called by name: ui() binds the button to \"PayTen\", so a rename
  // has to be made in both places. The table is static, built on the first call and shared by all
  // instances.
  const MethodTable* sceneMethods() const override {
    static const MethodTable table("DemoCoins", {PL_SCENE_METHOD(DemoCoins, PayTen)});
    return &table;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

// The result is a shared pointer: shapes given the same one draw with one material, and a later
// change to it reaches them all.
MaterialPtr material(const char* name, Color c, const char* pattern = "", Color second = colors::white,
                     float scale = 1.0f) {
  auto m = Material::make(name, c);
  m->pattern = pattern;
  m->secondaryColor = second;
  m->patternScale = scale;
  return m;
}

// Position, angles and scale are local to the parent, so under a scaled parent they count in its
// units; with a null parent they are world values. A `part` naming a body part lets the character
// poser turn the shape about its joint. The object is returned so that children or components can
// be added.
GameObject& shape(Engine& e, const std::string& name, Transform* parent, PrimitiveKind kind, MaterialPtr m,
                  Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0), const char* part = "") {
  GameObject& g = e.createObject(name, parent);
  g.transform().setLocalPosition(pos);
  g.transform().setLocalEulerAngles(euler);
  g.transform().setLocalScale(scale);
  MeshRenderer& r = g.addComponent<MeshRenderer>(kind, std::move(m));
  r.part = part;
  return g;
}

// The ball rolls round a small circle, turning as a rolling ball does.
class DemoRoll final : public Behaviour {
 public:
  // The height is the ball's radius, half of the 0.053 scale people() gives it, so the ball
  // touches the ground. The same 0.0265 sets the rate of roll below; all three change together.
  Vec3 centre{0, 0.0265f, 0.9f};
  float radius = 0.35f;
  float speed = 0.6f;  // radians of the circle per second
  void update() override {
    angle_ += speed * engine().time().deltaTime();
    Vec3 p = centre + Vec3(std::sin(angle_) * radius, 0, std::cos(angle_) * radius);
    // The derivative of the position on the circle, already of unit length: the way the ball is
    // heading.
    Vec3 along(std::cos(angle_), 0, -std::sin(angle_));
    // Rolling without slipping turns a ball by distance over radius: 0.6 × 0.35 = 0.21 units a
    // second over 0.0265 is about 7.9 radians, or 454 degrees, a second.
    float roll = speed * radius / 0.0265f * engine().time().deltaTime() * kRad2Deg;
    // The axis lies flat, square to the heading. Heading along +x it is -z, which carries the top
    // of the ball forwards.
    Quat spin = glm::angleAxis(roll * kDeg2Rad, glm::normalize(glm::cross(vec3::up, along)));
    transform().setPosition(p);
    // Multiplied from the left, the new turn is about the world's axis and not one that has
    // already rolled with the ball.
    transform().setRotation(spin * transform().rotation());
  }

 private:
  float angle_ = 0;
};

// The loading bar fills over and over.
class DemoFill final : public Behaviour {
 public:
  void update() override {
    // The fraction comes straight from the clock, one fill every 4 seconds: at 10 seconds, 2.5
    // leaves 0.5, a half-full bar.
    if (Image* img = gameObject().getComponent<Image>())
      img->setFillAmount(std::fmod(static_cast<float>(engine().time().time) * 0.25f, 1.0f));
  }
};

// Copying a kit copies pointers, so the copies share their materials until a member is replaced.
struct Kit {
  MaterialPtr shirt, shorts, skin, hair, eyes;
};

// The root stands at the feet and holds the animator; the body shapes hang below it with heights
// measured from the ground. The clip carries no bone data here: its name selects the pose the
// character poser applies, so it has to be one the poser knows, or the figure stands idle.
void character(Engine& e, const std::string& name, Vec3 pos, float yaw, const Kit& kit, const char* clip,
               float clipLength) {
  GameObject& root = e.createObject(name);
  root.transform().setLocalPosition(pos);
  root.transform().setLocalEulerAngles(Vec3(0, yaw, 0));
  auto asset = std::make_shared<AnimatorAsset>(std::string(clip) + "Demo");
  asset->addState(clip, std::make_shared<AnimClip>(clip, clipLength, true));
  root.addComponent<Animator>(asset);
  Transform* t = &root.transform();
  shape(e, "LeftLeg", t, PrimitiveKind::Capsule, kit.shorts, Vec3(-0.04f, 0.085f, 0), Vec3(0.055f, 0.085f, 0.055f),
        Vec3(0), "leftLeg");
  shape(e, "RightLeg", t, PrimitiveKind::Capsule, kit.shorts, Vec3(0.04f, 0.085f, 0), Vec3(0.055f, 0.085f, 0.055f),
        Vec3(0), "rightLeg");
  shape(e, "Body", t, PrimitiveKind::Capsule, kit.shirt, Vec3(0, 0.25f, 0), Vec3(0.13f, 0.08f, 0.085f), Vec3(0),
        "body");
  shape(e, "LeftArm", t, PrimitiveKind::Capsule, kit.shirt, Vec3(-0.088f, 0.25f, 0), Vec3(0.04f, 0.07f, 0.04f),
        Vec3(0), "leftArm");
  shape(e, "RightArm", t, PrimitiveKind::Capsule, kit.shirt, Vec3(0.088f, 0.25f, 0), Vec3(0.04f, 0.07f, 0.04f),
        Vec3(0), "rightArm");
  // Kept by reference because the hair and eyes are made as its children.
  GameObject& head = shape(e, "Head", t, PrimitiveKind::Sphere, kit.skin, Vec3(0, 0.37f, 0), Vec3(0.09f), Vec3(0), "head");
  // Hair and eyes ride on the head, so a shake of the head shows.
  shape(e, "Hair", &head.transform(), PrimitiveKind::Sphere, kit.hair, Vec3(0, 0.22f, -0.08f), Vec3(1.04f, 0.7f, 1.0f));
  // In the head's units, which are 0.09 of the character's: 0.42 forward is about 0.038, and an
  // eye 0.16 across is about 0.014.
  shape(e, "LeftEye", &head.transform(), PrimitiveKind::Sphere, kit.eyes, Vec3(-0.2f, 0.08f, 0.42f), Vec3(0.16f));
  shape(e, "RightEye", &head.transform(), PrimitiveKind::Sphere, kit.eyes, Vec3(0.2f, 0.08f, 0.42f), Vec3(0.16f));
}

// These shapes have no parent, so their numbers are world units: x across the pitch, z towards the
// goal.
void stadium(Engine& e) {
  auto grass = material("Pitch", rgba255(84, 170, 64), "stripes", rgba255(70, 150, 54), 2.0f);
  auto chalk = material("Chalk", rgba255(240, 240, 240));
  auto post = material("Post", rgba255(250, 250, 250));
  auto net = material("Net", rgba255(235, 235, 240), "net", colors::white, 28.0f);
  auto stand = material("Stand", rgba255(60, 70, 110), "crowd", rgba255(230, 60, 50), 9.0f);
  shape(e, "Pitch", nullptr, PrimitiveKind::Plane, grass, Vec3(0, 0, 4), Vec3(3.2f, 1, 14));
  // The chalk is 0.002 thick and centred at 0.001, so its top lies just above the grass plane
  // instead of in it, where the two would flicker.
  for (float x : {-1.5f, 1.5f})
    shape(e, "Touchline", nullptr, PrimitiveKind::Box, chalk, Vec3(x, 0.001f, 4), Vec3(0.03f, 0.002f, 14));
  // Runs between the touchlines at -1.5 and 1.5. Its z is written out here and has to match goalZ
  // below.
  shape(e, "Goal Line", nullptr, PrimitiveKind::Box, chalk, Vec3(0, 0.001f, 7), Vec3(3.0f, 0.002f, 0.03f));
  // The goal: posts, crossbar and a net round the back.
  const float goalZ = 7.0f, halfWidth = 0.7f, height = 0.5f, depth = 0.45f;
  // A cylinder's y scale is half its length: 0.25 at height 0.25 makes a post 0.5 high standing on
  // the ground.
  for (float x : {-halfWidth, halfWidth})
    shape(e, "Post", nullptr, PrimitiveKind::Cylinder, post, Vec3(x, height * 0.5f, goalZ), Vec3(0.04f, height * 0.5f, 0.04f));
  // A quarter turn about z lays the cylinder along x; its y scale of 0.7 spans the 1.4 between the
  // posts.
  shape(e, "Crossbar", nullptr, PrimitiveKind::Cylinder, post, Vec3(0, height, goalZ), Vec3(0.04f, halfWidth, 0.04f),
        Vec3(0, 0, 90));
  // Planes lie flat, so a quarter turn about x stands this one up and its z scale becomes the
  // net's height.
  shape(e, "Net Back", nullptr, PrimitiveKind::Plane, net, Vec3(0, height * 0.5f, goalZ + depth),
        Vec3(halfWidth * 2, 1, height), Vec3(90, 0, 0));
  shape(e, "Net Top", nullptr, PrimitiveKind::Plane, net, Vec3(0, height, goalZ + depth * 0.5f), Vec3(halfWidth * 2, 1, depth));
  // Turned about z instead, so here the x scale becomes the height and the z scale stays the
  // depth.
  for (float x : {-halfWidth, halfWidth})
    shape(e, "Net Side", nullptr, PrimitiveKind::Plane, net, Vec3(x, height * 0.5f, goalZ + depth * 0.5f),
          Vec3(height, 1, depth), Vec3(0, 0, 90));
  // Stands along both touchlines and behind the goal.
  for (float side : {-1.0f, 1.0f})
    shape(e, "Stand", nullptr, PrimitiveKind::Box, stand, Vec3(side * 2.3f, 0.35f, 4), Vec3(1.2f, 0.7f, 15),
          Vec3(0, 0, side * 28.0f));
  shape(e, "Stand", nullptr, PrimitiveKind::Box, stand, Vec3(0, 0.4f, 8.6f), Vec3(6, 0.8f, 1.2f), Vec3(-28, 0, 0));
}

void props(Engine& e) {
  auto barrel = material("Barrel", rgba255(200, 80, 40), "dots", rgba255(240, 200, 60), 6.0f);
  auto gold = material("Coin", rgba255(255, 205, 50));
  auto cone = material("Cone", rgba255(255, 120, 20));
  GameObject& b = shape(e, "Barrel", nullptr, PrimitiveKind::Cylinder, barrel, Vec3(-0.75f, 0.09f, 2.6f),
                        Vec3(0.12f, 0.09f, 0.12f));
  GameObject& fire = e.createObject("Fire", &b.transform());
  // In the barrel's units, where y is scaled by 0.09: 1.1 is 0.099 above its centre, a little over
  // the rim at 0.09. The smoke's 2.5 starts higher, at 0.225.
  fire.transform().setLocalPosition(Vec3(0, 1.1f, 0));
  auto& f = fire.addComponent<ParticleEffect>("fire");
  f.size = 0.25f;
  f.loop = true;
  f.duration = 1.4f;
  GameObject& smoke = e.createObject("Smoke", &b.transform());
  smoke.transform().setLocalPosition(Vec3(0, 2.5f, 0));
  auto& s = smoke.addComponent<ParticleEffect>("smoke");
  s.size = 0.3f;
  s.loop = true;
  s.duration = 4.4f;
  // The coins stand in a row at z 2.2, 2.55 and 2.9, each turned 30 degrees further than the one
  // before.
  for (int i = 0; i < 3; ++i)
    shape(e, "Coin", nullptr, PrimitiveKind::Cylinder, gold, Vec3(0.75f, 0.06f, 2.2f + 0.35f * i), Vec3(0.09f, 0.008f, 0.09f),
          Vec3(90, 30.0f * i, 0));
  // An object of its own with no scaled parent, so its position is in world units, unlike the
  // fire's.
  GameObject& burst = e.createObject("Coin Burst");
  burst.transform().setLocalPosition(Vec3(0.75f, 0.08f, 1.85f));
  auto& c = burst.addComponent<ParticleEffect>("coinburst");
  c.size = 0.3f;
  c.loop = true;
  c.duration = 1.5f;
  GameObject& boom = e.createObject("Explosion");
  boom.transform().setLocalPosition(Vec3(-0.6f, 0.1f, 4.8f));
  auto& x = boom.addComponent<ParticleEffect>("explosion");
  x.size = 0.35f;
  x.loop = true;
  x.duration = 2.0f;
  for (int i = 0; i < 4; ++i)
    shape(e, "Cone", nullptr, PrimitiveKind::Cone, cone, Vec3(-0.3f + 0.2f * i, 0.05f, 3.6f), Vec3(0.06f, 0.1f, 0.06f));
}

// Seven characters, each with a different pose; of the poser's kinds only the catch is not shown.
void people(Engine& e) {
  Kit home{material("Home Shirt", rgba255(40, 110, 230)), material("Home Shorts", rgba255(245, 245, 245)),
           material("Skin", rgba255(236, 188, 150)), material("Hair", rgba255(60, 40, 25)),
           material("Eyes", rgba255(20, 20, 25))};
  // Skin, hair and eyes stay shared with the home side. Assigning a new shirt or shorts replaces
  // only this copy's pointer; editing through the old one would recolour the home team too.
  Kit away = home;
  away.shirt = material("Away Shirt", rgba255(220, 40, 45));
  away.shorts = material("Away Shorts", rgba255(30, 30, 35));
  Kit keeper = home;
  keeper.shirt = material("Keeper Shirt", rgba255(250, 200, 30));
  keeper.shorts = material("Keeper Shorts", rgba255(30, 30, 35));
  // A yaw of 0 faces up the pitch towards the goal, and 180 faces back to the camera.
  character(e, "Player 1", Vec3(0, 0, 0.5f), 0, home, "Kick", 1.2f);
  character(e, "Player 2", Vec3(-0.55f, 0, 1.9f), 10, home, "Run", 0.6f);
  character(e, "Player 3", Vec3(0.5f, 0, 3.3f), 200, home, "Celebrate", 1.2f);
  character(e, "Opponent 1", Vec3(0.35f, 0, 1.6f), 180, away, "HeadShake", 1.5f);
  character(e, "Opponent 2", Vec3(-0.25f, 0, 4.2f), 150, away, "Fall", 2.0f);
  character(e, "Opponent 3", Vec3(0.2f, 0, 2.4f), 180, away, "Idle", 2.0f);
  // \"Left\" in the clip's name mirrors the dive. The keeper stands 0.3 in front of the goal line.
  character(e, "Goalkeeper", Vec3(0, 0, 6.7f), 180, keeper, "DiveLeft", 1.6f);

  auto ballMat = material("Ball", colors::white, "ball", rgba255(25, 25, 30));
  GameObject& ball = shape(e, "Ball", nullptr, PrimitiveKind::Sphere, ballMat, Vec3(0.1f, 0.0265f, 0.8f), Vec3(0.053f));
  // DemoRoll sets the position outright, so the place given above holds only until its first
  // update.
  ball.addComponent<DemoRoll>();
  auto& trail = ball.addComponent<ParticleEffect>("trail");
  trail.size = 0.25f;
  trail.loop = true;
  trail.color = rgba255(255, 255, 255, 200);

  GameObject& path = e.createObject("Path");
  auto& line = path.addComponent<LineRenderer>();
  line.width = 0.05f;
  line.material = material("Path", rgba255(255, 225, 60, 230));
  line.material->transparent = true;
  std::vector<Vec3> pts;
  // Both ends are included, giving 25 points for 24 segments. The curve runs from z 0.55 to 1.85
  // and swings out to x of about 0.4 at the middle, where t is 0.5.
  for (int i = 0; i <= 24; ++i) {
    float t = static_cast<float>(i) / 24;
    pts.emplace_back(std::sin(t * 3.0f) * 0.45f - 0.1f * t, 0, 0.55f + 1.3f * t);
  }
  line.setPositions(pts);
}

// The anchor is a fraction of the parent's rectangle with y down, so from a bottom anchor (y 1) a
// negative offset goes up into the screen, as the button's -230 does.
GameObject& uiObject(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& g = e.createObject(name, parent);
  g.addComponent<UiElement>(anchor, pos, size);
  return g;
}

Text& label(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const char* text, float fontSize, Color color, bool bold = true) {
  GameObject& g = uiObject(e, name, parent, anchor, pos, size);
  Text& t = g.addComponent<Text>(text, fontSize);
  t.color = color;
  t.bold = bold;
  return t;
}

// The top bar's items hang on the canvas, not on the bar, so moving the bar leaves them where they
// are.
void ui(Engine& e) {
  GameObject& canvasObj = e.createObject("Canvas");
  canvasObj.addComponent<Canvas>();
  Transform* c = &canvasObj.transform();
  const Color white = colors::white;
  // Top bar: level, coins, stars.
  GameObject& bar = uiObject(e, "TopBar", c, Vec2(0.5f, 0), Vec2(0, 20), Vec2(1040, 150));
  bar.addComponent<Image>("rounded", rgba255(0, 0, 0, 110));
  label(e, "LevelText", c, Vec2(0.5f, 0), Vec2(0, 95), Vec2(500, 100), "LEVEL 12", 72, white);
  GameObject& coin = uiObject(e, "CoinIcon", c, Vec2(1, 0), Vec2(-290, 95), Vec2(80, 80));
  coin.addComponent<Image>("coin");
  // The reference is kept for the wallet below, which writes each new total into this text.
  Text& coins = label(e, kDemoCoins, c, Vec2(1, 0), Vec2(-95, 95), Vec2(160, 80), "1250", 60, white);
  // The icon is to the left, so a growing number keeps its first digit beside it.
  coins.align = TextAlign::Left;
  GameObject& gem = uiObject(e, "GemIcon", c, Vec2(0, 0), Vec2(90, 95), Vec2(80, 80));
  gem.addComponent<Image>("gem");
  GameObject& key = uiObject(e, "KeyIcon", c, Vec2(0, 0), Vec2(190, 95), Vec2(90, 90));
  key.addComponent<Image>("key");
  for (int i = 0; i < 3; ++i) {
    // Offsets of -110, 0 and 110 centre the three stars; the first two are gold and the last grey,
    // as for a two-star result.
    GameObject& star = uiObject(e, "Star" + std::to_string(i + 1), c, Vec2(0.5f, 0), Vec2(-110.0f + 110.0f * i, 230),
                                Vec2(100, 100));
    star.addComponent<Image>("star", i < 2 ? rgba255(255, 210, 40) : rgba255(120, 120, 120, 200));
  }
  // Loading bar and a line of tutorial text.
  GameObject& track = uiObject(e, "LoadingTrack", c, Vec2(0.5f, 1), Vec2(0, -420), Vec2(800, 56));
  track.addComponent<Image>("pill", rgba255(0, 0, 0, 120));
  // A child of the track, centred and smaller by 20 across and 16 down, which leaves a rim of 10
  // at the ends and 8 above and below.
  GameObject& fill = uiObject(e, "LoadingFill", &track.transform(), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(780, 40));
  Image& fi = fill.addComponent<Image>("pill", rgba255(90, 220, 90));
  fi.fillMethod = FillMethod::Horizontal;
  fill.addComponent<DemoFill>();
  label(e, "TutorialText", c, Vec2(0.5f, 1), Vec2(0, -520), Vec2(1000, 120),
        "Draw a path from the ball to a team-mate", 52, white, false);
  // The button, and what it counts.
  GameObject& btn = uiObject(e, kDemoButton, c, Vec2(0.5f, 1), Vec2(0, -230), Vec2(520, 170));
  btn.addComponent<Image>("rounded", rgba255(60, 200, 90));
  Button& b = btn.addComponent<Button>();
  // Made without label(), which wants a fixed size: this one stretches over the button and follows
  // its size.
  GameObject& btnLabel = e.createObject("DemoBtnLabel", &btn.transform());
  btnLabel.addComponent<UiElement>().stretch();
  Text& bt = btnLabel.addComponent<Text>("PLAY", 90);
  bt.bold = true;
  bt.color = white;
  // Each press pays ten coins into the counter, as a level's reward would.
  DemoCoins& wallet = btn.addComponent<DemoCoins>();
  wallet.Counter = &coins;
  // Bound by name to the wallet, which sits on the button's own object.
  b.addCall(wallet, "PayTen");
}

}  // namespace

void buildDemoScene(Engine& e) {
  GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec3(0, 1.55f, -1.2f));
  // Aimed after the position is set, since the direction is worked out from it: 1.55 down over 3.4
  // forward, about 24 degrees below level.
  cam.transform().lookAt(Vec3(0, 0, 2.2f));
  Camera& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 60;
  camera.backgroundColor = rgba255(110, 160, 220);
  stadium(e);
  props(e);
  people(e);
  ui(e);
}

// Builds nothing itself, and does nothing when the engine has no scene manager. The builder
// captures nothing and works on the engine it is passed.
void registerDemoScene(Engine& engine) {
  if (SceneManager* scenes = engine.system<SceneManager>())
    scenes->registerScene(kDemoScene, [](Engine& e) { buildDemoScene(e); });
}

}  // namespace pl
