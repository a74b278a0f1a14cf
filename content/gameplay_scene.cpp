// The gameplay scene "GamePlay": its managers, the stadium, the ball, the camera, the level
// templates of the catalogue and the interface. Objects are made in the order their create
// hooks must run: the store first, then the screens, then everything that reads them.
#include "ads_analytics/ads_trigger_handler.h"
#include "ads_analytics/custom_analtyics.h"
#include "audio/sound_clips.h"
#include "audio/sound_manager.h"
#include "content/game.h"
#include "content/scenes.h"
#include "content/shapes.h"
#include "content/templates.h"
#include "content/view_fit.h"
#include "level/level_info.h"
#include "level/level_manager.h"
#include "level/play_area_info.h"
#include "level/stadium_back_area_info.h"
#include "level/stadium_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/near_miss_detector.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/smooth_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "rewards/game_currency_handler.h"
#include "rewards/rate_us_manager.h"
#include "session/game_constraints.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"
#include "shot/ball_smoothing.h"
#include "shot/camera_shake.h"
#include "shot/goal_info.h"
#include "shot/goal_manager.h"
#include "shot/parabola_kick.h"

namespace passline::content {

namespace {

inline constexpr float kBallRadius = 0.0265f;

// Puts the physics parts on the ball object itself and the drawn sphere on a child, so that the
// picture can move smoothly while the body keeps its physics-step positions. ParabolaKick receives
// pointers to the parts it drives, and the effects start inactive.
ParabolaKick& buildBall(pl::Engine& e) {
  pl::GameObject& go = e.createObject("Ball");
  go.setTag(Tags::FootBall);
  go.transform().setPosition(pl::Vec3(0, kBallRadius, 0));
  // The scale is the ball's diameter, 0.053. The collider's radius of 0.5 times that gives 0.0265,
  // and the centre stands at the same height, so the ball just touches the ground at y = 0.
  go.transform().setLocalScale(pl::Vec3(2 * kBallRadius));
  auto ballLook = pl::Material::make("Ball", pl::rgba255(250, 250, 250));
  ballLook->secondaryColor = pl::rgba255(30, 30, 34);
  ballLook->pattern = "patches";
  go.addComponent<pl::SphereCollider>().radius = 0.5f;  // the object's scale makes it the ball's size
  pl::Rigidbody& rb = go.addComponent<pl::Rigidbody>();
  rb.setUseGravity(false);
  rb.setKinematic(true);
  pl::AudioSource& as = go.addComponent<pl::AudioSource>();
  ParabolaKick& ball = go.addComponent<ParabolaKick>();
  go.addComponent<NearMissDetector>();  // the ball's own volume grazes the opponents' zones
  ball.AS = &as;
  // The order of creation matters from here: ShotFlame must stay the first object parented to the
  // ball.
  ball.rigid = &rb;
  // The first child is the flame the shot lights and the push puts out.
  pl::GameObject& shotFlame = e.createObject("ShotFlame", &go.transform());
  // Effects are sized in world units: a few ball widths.
  pl::ParticleEffect& flame = shotFlame.addComponent<pl::ParticleEffect>("fire");
  flame.loop = true;
  flame.size = 0.12f;
  shotFlame.setActive(false);
  pl::GameObject& trail = e.createObject("Balltrail", &go.transform());
  pl::ParticleEffect& streak = trail.addComponent<pl::ParticleEffect>("trail");
  streak.loop = true;
  streak.size = 0.3f;
  trail.setActive(false);
  ball.Balltrail = &trail;
  pl::GameObject& fire = e.createObject("FireParticle", &go.transform());
  pl::ParticleEffect& blaze = fire.addComponent<pl::ParticleEffect>("fire");
  blaze.loop = true;
  blaze.size = 0.1f;
  fire.setActive(false);
  ball.FireParticle = &fire;
  pl::GameObject& smoke = e.createObject("SmokeTrail", &go.transform());
  smoke.addComponent<pl::ParticleEffect>("smoke").size = 0.2f;
  smoke.setActive(false);
  ball.SmokeTrail = &smoke;
  // What the player sees of the ball, drawn smoothly between its physics-step positions.
  pl::GameObject& model = e.createObject("BallModel", &go.transform());
  ball.MR = &model.addComponent<pl::MeshRenderer>(pl::PrimitiveKind::Sphere, ballLook);
  BallSmoothing& smoothing = model.addComponent<BallSmoothing>();
  smoothing.Ball = &ball;
  // These three effects move with the smoothed model. SmokeTrail is not among them and keeps only
  // its place as a child of the ball.
  smoothing.followers = {&shotFlame.transform(), &trail.transform(), &fire.transform()};
  // The clone hangs from the model, not from the ball, so it takes the smoothed position and
  // shares the same material.
  pl::GameObject& clone = e.createObject("BallClone", &model.transform());
  clone.addComponent<pl::MeshRenderer>(pl::PrimitiveKind::Sphere, ballLook);
  clone.setActive(false);
  ball.BallClone = &clone.transform();
  // Made without a parent, so the ball's small scale and its turning do not carry over to the
  // direction object.
  ball.Direction = &e.createObject("BallDirection").transform();
  return ball;
}

// One inactive template per level file; the level manager clones the one it plays.
void buildLevelTemplates(pl::Engine& e, const GameContent& c, LevelManager& levels) {
  // Templates are added in the catalogue's order, the order against which installGame checks the
  // test level's number. Adding or sorting levels here alone would break that match.
  pl::GameObject& holder = e.createObject("LevelTemplates");
  const LevelTemplateFacts facts = templateFacts();
  for (const LevelData& data : c.catalogue.levels) {
    pl::GameObject& t = e.createObject("Level " + data.source, &holder.transform());
    // Switched off before LevelInfo is added, so the component is filled in while its object is
    // inactive.
    t.setActive(false);
    LevelInfo& level = t.addComponent<LevelInfo>();
    level.data = data;
    // The layout facts are optional: without them mechanicsOf gets a null pointer and not a
    // reference to an empty value.
    level.mechanics = mechanicsOf(data, facts.layout ? &*facts.layout : nullptr);
    levels.Levels.push_back(t.getComponent<LevelInfo>());
  }
}

// Returns the camera and hands the follow component back through the second argument, which is
// written without a check and so must not be null.
pl::Camera& buildCamera(pl::Engine& e, SmoothFollow** follow) {
  pl::GameObject& go = e.createObject("Main Camera");
  go.setTag("MainCamera");
  // From 1.5 up, the view point lies 2.6 ahead on the ground, so the camera starts by looking
  // about 30 degrees downwards, along the middle of the pitch.
  go.transform().setPosition(pl::Vec3(kPitchCentreX, 1.5f, -1.1f));
  go.transform().lookAt(pl::Vec3(kPitchCentreX, 0, 1.5f));
  pl::Camera& cam = go.addComponent<pl::Camera>();
  cam.fieldOfView = 60;
  ViewFit& fit = go.addComponent<ViewFit>();
  fit.Target = &cam;
  // Target and the 60 degree angle are set before fit() is called, since the call has only these
  // fields to work from.
  fit.FieldOfView = cam.fieldOfView;
  fit.fit();
  cam.nearClip = 0.05f;
  cam.farClip = 200;
  cam.backgroundColor = pl::rgba255(92, 152, 220);
  SmoothFollow& f = go.addComponent<SmoothFollow>();
  // Behind and above the ball, looking well ahead of it: the next team-mates are in view.
  f.distance = 2.2f;
  f.height = 1.9f;
  f.heightDamping = 3;
  f.ZPositionAddition = 1.0f;
  *follow = &f;
  go.addComponent<CameraShake>();  // after the follow: it shakes where the follow has put the camera
  return cam;
}

}  // namespace

// Creates the managers and wires them by hand, passing references forward: an object has to exist
// before a later one can be given it. The ball therefore comes before the team, the camera before
// the game manager, and the interface after the managers its buttons name.
void buildGamePlayScene(pl::Engine& e, const GameContent& c) {
  ensureRunServices(e);

  GameKeys& keys = e.createObject("GameKeys").addComponent<GameKeys>();
  UIManager& ui = e.createObject("UIManager").addComponent<UIManager>();
  pl::GameObject& soundObject = e.createObject("SoundManager");
  // Must exist before the interface is built: the chest's cards look for a SoundManager while they
  // are made, and without one they get no turning sound, with no error raised.
  SoundManager& sounds = soundObject.addComponent<SoundManager>();
  // Each of the five fields gets an audio source of its own, all on the one object. The sounds are
  // assigned after the sources are in place.
  sounds.InterfaceSource = &soundObject.addComponent<pl::AudioSource>();
  sounds.DrawSource = &soundObject.addComponent<pl::AudioSource>();
  sounds.EffectSource = &soundObject.addComponent<pl::AudioSource>();
  sounds.CrowdSource = &soundObject.addComponent<pl::AudioSource>();
  sounds.MusicSource = &soundObject.addComponent<pl::AudioSource>();
  assignGameSounds(sounds);

  // Templates live under an inactive group: they neither show nor run, and their clones do.
  pl::GameObject& templates = e.createObject("Templates");
  templates.setActive(false);
  // Each template builder below is given this transform as the parent, which is what keeps a
  // template hidden; one built elsewhere would show up in the scene.
  pl::Transform& held = templates.transform();

  StadiumManager& stadium = buildStadium(e);
  stadium.PlayAreaTemplate = &buildPitchPieceTemplate(e, held).transform();
  stadium.BarrelTemplate = &buildBarrelTemplate(e, held);
  stadium.SpringTemplate = &buildSpringBoardTemplate(e, held);
  // The distance marker's template is an argument here, so it is built before the back area that
  // uses it.
  stadium.StadiumBackAreaTemplate = &buildBackAreaTemplate(e, held, buildDistanceMarkerTemplate(e, held));

  GoalManager& goals = e.createObject("GoalManager").addComponent<GoalManager>();
  goals.GoalTemplate = &buildGoalTemplate(e, held);

  ParabolaKick& ball = buildBall(e);
  pl::GameObject& team = e.createObject("PlayerManager");
  PlayerManager& players = team.addComponent<PlayerManager>();
  players.Ball = &ball;
  // A list of lists: one group holding one template. The opponents below have the same shape, with
  // their row's position at kOpponentRowsZ instead of zero.
  players.PlayerTemplates = {PlayersList{{&buildTeamPlayerTemplate(e, held)}}};
  players.PlayerPosition = &point(e, "PlayerPosition", &team.transform(), pl::Vec3(kPitchCentreX, 0, 0)).transform();

  pl::GameObject& opposition = e.createObject("OpponentPlayerManager");
  OpponentPlayerManager& opponents = opposition.addComponent<OpponentPlayerManager>();
  opponents.OpponentPlayerTemplates = {OpponentPlayersList{{&buildOpponentTemplate(e, held)}}};
  opponents.OpponentPosition =
      &point(e, "OpponentPosition", &opposition.transform(), pl::Vec3(kPitchCentreX, 0, kOpponentRowsZ)).transform();

  LevelManager& levels = e.createObject("LevelManager").addComponent<LevelManager>();
  levels.LevelParent = &e.createObject("Level").transform();
  // With testLevel 7 the switch is on and the number is 7; with 0 or a negative value the switch
  // is off and the number falls back to 1. Numbers beyond the catalogue were already refused by
  // installGame.
  levels.TestLevel = c.options.testLevel > 0;
  levels.levelnumber = c.options.testLevel > 0 ? c.options.testLevel : 1;
  buildLevelTemplates(e, c, levels);

  // Filled by buildCamera, so the game manager must be wired after that call or it would be given
  // a null follow.
  SmoothFollow* follow = nullptr;
  pl::Camera& cam = buildCamera(e, &follow);

  GameManager& gm = e.createObject("GameManager").addComponent<GameManager>();
  gm.Cam = &cam;
  gm.SCam = follow;
  gm.UI = &ui;

  GameCurrencyHandler& wallet = e.createObject("GameCurrencyHandler").addComponent<GameCurrencyHandler>();
  wallet.GK = &keys;
  wallet.UI = &ui;

  e.createObject("CustomAnaltyics").addComponent<CustomAnaltyics>();
  e.createObject("AdsTriggerHandler").addComponent<AdsTriggerHandler>();
  e.createObject("RateUsManager").addComponent<RateUsManager>();
  buildTeamKitDresser(e);

  // Fills the panel, text and button fields of ui. The game manager and the wallet already hold ui
  // by now, but those fields are not set by this function before this call, so code added above
  // must not count on them.
  buildGamePlayUi(e, ui);
  buildLineDrawing(e);
  buildShotMeter(e);
}

}  // namespace passline::content
