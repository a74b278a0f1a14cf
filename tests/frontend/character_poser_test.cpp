// Characters made of primitives take the pose of the clip their animator plays.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/character_poser.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace pl::test {
namespace {

// The end of a limb one unit long hanging from its joint, after the pose's turn.
Vec3 limbEnd(const Pose& p, BodyPart part) { return partTurn(p, part) * Vec3(0, -1, 0); }
Vec3 topOfBody(const Pose& p) { return Vec3(bodyMotion(p, 1.0f) * Vec4(0, 1, 0, 1)); }

TEST(CharacterPoses, ClipNamesPickThePose) {
  struct Case {
    const char* name;
    PoseKind kind;
  };
  const Case cases[] = {
      {"Idle", PoseKind::Idle},          {"run", PoseKind::Run},           {"Sprint", PoseKind::Run},
      {"Kick", PoseKind::Kick},          {"Shoot", PoseKind::Kick},        {"PassBall", PoseKind::Kick},
      {"DiveLeft", PoseKind::Dive},      {"KeeperSave", PoseKind::Dive},   {"Fall", PoseKind::Fall},
      {"Tackled", PoseKind::Fall},       {"HeadShake", PoseKind::HeadShake}, {"head_shake", PoseKind::HeadShake},
      {"Celebrate", PoseKind::Celebrate}, {"Win", PoseKind::Celebrate},    {"Catch", PoseKind::Catch},
      {"ReceivePass", PoseKind::Catch},   {"", PoseKind::Idle},             {"Dance", PoseKind::Idle},
  };
  for (const Case& c : cases) EXPECT_EQ(poseKindOf(c.name), c.kind) << c.name;
  struct Part {
    const char* name;
    BodyPart part;
  };
  const Part parts[] = {{"leftLeg", BodyPart::LeftLeg}, {"RightLeg", BodyPart::RightLeg}, {"leftarm", BodyPart::LeftArm},
                        {"rightArm", BodyPart::RightArm}, {"Torso", BodyPart::Body}, {"body", BodyPart::Body},
                        {"head", BodyPart::Head}, {"hat", BodyPart::None}, {"", BodyPart::None}};
  for (const Part& p : parts) EXPECT_EQ(bodyPartOf(p.name), p.part) << p.name;
}

TEST(CharacterPoses, RunningSwingsLegsAndArmsInTurn) {
  const Pose quarter{PoseKind::Run, 0.25f}, threeQuarters{PoseKind::Run, 0.75f};
  EXPECT_GT(limbEnd(quarter, BodyPart::LeftLeg).z, 0.4f);
  EXPECT_LT(limbEnd(quarter, BodyPart::RightLeg).z, -0.4f);
  EXPECT_LT(limbEnd(quarter, BodyPart::LeftArm).z, -0.3f);  // the arm opposite its leg
  EXPECT_GT(limbEnd(threeQuarters, BodyPart::RightLeg).z, 0.4f);
  EXPECT_LT(limbEnd(threeQuarters, BodyPart::LeftLeg).z, -0.4f);
  // The runner leans into the run.
  EXPECT_GT(topOfBody(quarter).z, 0.1f);
}

TEST(CharacterPoses, AKickSwingsTheKickingLegThroughTheBall) {
  for (bool left : {false, true}) {
    const BodyPart kicking = left ? BodyPart::LeftLeg : BodyPart::RightLeg;
    const BodyPart standing = left ? BodyPart::RightLeg : BodyPart::LeftLeg;
    const Pose start{PoseKind::Kick, 0.0f, left}, windUp{PoseKind::Kick, 0.35f, left},
        strike{PoseKind::Kick, 0.55f, left}, end{PoseKind::Kick, 1.0f, left};
    EXPECT_NEAR(limbEnd(start, kicking).y, -1.0f, 1e-4f);
    EXPECT_LT(limbEnd(windUp, kicking).z, -0.5f) << "no back swing, left " << left;
    EXPECT_GT(limbEnd(strike, kicking).z, 0.9f) << "no strike, left " << left;
    EXPECT_GT(limbEnd(strike, kicking).y, -0.2f) << "the foot stays low, left " << left;
    EXPECT_GT(limbEnd(strike, standing).y, -1.0f - 1e-4f);
    EXPECT_LT(std::abs(limbEnd(strike, standing).z), 0.3f) << "the standing leg swings too, left " << left;
    EXPECT_NEAR(limbEnd(end, kicking).y, -1.0f, 1e-4f);
  }
}

TEST(CharacterPoses, WholeBodyPosesMoveTheBodyAboutItsFeet) {
  // A dive throws the body sideways, to the left when the clip says so, arms over the head.
  EXPECT_GT(topOfBody({PoseKind::Dive, 1.0f}).x, 0.7f);
  EXPECT_LT(topOfBody({PoseKind::Dive, 1.0f, true}).x, -0.7f);
  EXPECT_GT(limbEnd({PoseKind::Dive, 0.5f}, BodyPart::RightArm).y, 0.8f);
  // A fall ends lying on the back; it starts upright.
  EXPECT_NEAR(topOfBody({PoseKind::Fall, 0.0f}).y, 1.0f, 1e-4f);
  EXPECT_LT(topOfBody({PoseKind::Fall, 1.0f}).y, 0.2f);
  EXPECT_LT(topOfBody({PoseKind::Fall, 1.0f}).z, -0.8f);
  // Celebrating raises both arms.
  EXPECT_GT(limbEnd({PoseKind::Celebrate, 0.3f}, BodyPart::LeftArm).y, 0.5f);
  EXPECT_GT(limbEnd({PoseKind::Celebrate, 0.3f}, BodyPart::RightArm).y, 0.5f);
}

TEST(CharacterPoses, AHeadShakeTurnsTheHeadBothWaysAndNothingElse) {
  float most = 0, least = 0;
  for (int i = 0; i <= 40; ++i) {
    Pose p{PoseKind::HeadShake, i / 40.0f};
    float x = (partTurn(p, BodyPart::Head) * Vec3(0, 0, 1)).x;
    most = std::max(most, x);
    least = std::min(least, x);
    EXPECT_NEAR(topOfBody(p).y, 1.0f, 1e-4f);
    EXPECT_NEAR(limbEnd(p, BodyPart::LeftLeg).y, -1.0f, 1e-4f);
  }
  EXPECT_GT(most, 0.4f);
  EXPECT_LT(least, -0.4f);
}

// A character in a scene: a root with an animator and a right leg with a boot under it.
class PosedCharacter : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsole(false);
    engine.addSystem<AnimationSystem>();
    renders = &engine.addSystem<RenderSystem>(engine);
    GameObject& root = engine.createObject("Player 1");
    root.transform().setPosition(Vec3(2, 0, 5));
    root.transform().setEulerAngles(Vec3(0, 180, 0));  // facing -z
    auto asset = std::make_shared<AnimatorAsset>("Kicker");
    asset->addState("Kick", std::make_shared<AnimClip>("Kick", 1.0f, false));
    root.addComponent<Animator>(asset);
    leg = &engine.createObject("RightLeg", &root.transform());
    leg->transform().setLocalPosition(Vec3(0.1f, 0.2f, 0));
    leg->transform().setLocalScale(Vec3(0.1f, 0.2f, 0.1f));  // a capsule from the hip (0.4) to the ground
    leg->addComponent<MeshRenderer>(PrimitiveKind::Capsule).part = "rightLeg";
    boot = &engine.createObject("Boot", &leg->transform());
    boot->transform().setLocalPosition(Vec3(0, -1, 0.3f));
    boot->addComponent<MeshRenderer>(PrimitiveKind::Box);
    GameObject& loose = engine.createObject("Cone");
    loose.transform().setPosition(Vec3(-1, 0, 0));
    cone = &loose.addComponent<MeshRenderer>(PrimitiveKind::Cone);
  }
  void playTo(float seconds) {
    while (engine.time().time < seconds - 1e-4) engine.frame(1.0f / 60.0f);
  }
  Vec3 footOf(const Mat4& legMatrix) const { return Vec3(legMatrix * Vec4(0, -1, 0, 1)); }

  Engine engine;
  RenderSystem* renders = nullptr;
  GameObject* leg = nullptr;
  GameObject* boot = nullptr;
  MeshRenderer* cone = nullptr;
  CharacterPoser poser;
};

TEST_F(PosedCharacter, LimbsFollowTheClipInTheCharactersFacing) {
  const Quat legRotation = leg->transform().localRotation();
  poser.begin(renders->meshRenderers());
  ASSERT_EQ(poser.characterCount(), 1u);
  bool posed = false;
  const Vec3 restingFoot = footOf(poser.worldMatrix(*leg->getComponent<MeshRenderer>(), &posed));
  EXPECT_TRUE(posed);
  EXPECT_NEAR(restingFoot.y, 0.0f, 1e-3f);
  playTo(0.55f);  // the strike
  poser.begin(renders->meshRenderers());
  const Mat4 legMatrix = poser.worldMatrix(*leg->getComponent<MeshRenderer>());
  const Vec3 foot = footOf(legMatrix);
  // The character faces -z, so its kick goes that way, and the foot leaves the ground.
  EXPECT_LT(foot.z, restingFoot.z - 0.25f);
  EXPECT_GT(foot.y, 0.15f);
  // What hangs under the leg goes with it; the scene's own transforms stay as they were.
  EXPECT_NEAR(glm::distance(Vec3(poser.worldMatrix(*boot->getComponent<MeshRenderer>())[3]),
                            Vec3(legMatrix * Vec4(0, -1, 0.3f, 1))),
              0.0f, 1e-4f);
  EXPECT_EQ(leg->transform().localRotation(), legRotation);
  // Shapes outside any character are drawn as they stand.
  bool conePosed = true;
  EXPECT_EQ(poser.worldMatrix(*cone, &conePosed), cone->transform().localToWorld());
  EXPECT_FALSE(conePosed);
}

}  // namespace
}  // namespace pl::test
