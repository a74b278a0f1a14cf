// The camera follow (behind and above the followed object, smoothing yaw and height) and the
// scene dressing: the thinned crowd and the held yaw.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/crowd_handler.h"
#include "audio/freeze_transform.h"
#include "passing/smooth_follow.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"

namespace passline {
namespace {

using pl::Vec3;

// The camera starts high and turned by 40 degrees, so a test can tell a held value from a followed
// one. Members are initialised in declaration order and the later ones use the earlier, so engine
// must stay first.
class CameraFollow : public ::testing::Test {
 protected:
  std::unique_ptr<pl::Engine> engine = pl::createEngine({});
  pl::Transform& target = engine->createObject("Ball").transform();
  pl::Transform& cam = engine->createObject("Main Camera").transform();
  SmoothFollow& follow = cam.gameObject().addComponent<SmoothFollow>();

  void SetUp() override {
    cam.setPosition(Vec3(0, 2, -3));
    cam.setEulerAngles(Vec3(0, 40, 0));
    follow.distance = 1;
    follow.height = 0.5f;
    engine->frame(1.0f / 60);  // the first frame makes the follow point
    // Assigned only after the first frame, so that frame leaves the camera's starting pose alone.
    follow.followobject = &target;
  }
  void frame() { engine->frame(1.0f / 60); }
  float yaw() const { return cam.eulerAngles().y; }
};

TEST_F(CameraFollow, WithoutAFollowedObjectTheCameraStaysPut) {
  follow.followobject.reset();
  Vec3 before = cam.position();
  target.setPosition(Vec3(3, 0, 3));
  frame();
  EXPECT_EQ(cam.position(), before);
}

// The height stays at 2 instead of moving towards 0 + 0.5. One unit behind the target (1, 0, 5)
// along the held heading of 40 degrees puts the camera near (0.36, 2, 4.23).
TEST_F(CameraFollow, WithoutDampingYawAndHeightHoldAndTheCameraStandsBehindAtItsDistance) {
  target.setPosition(Vec3(1, 0, 5));
  frame();
  frame();
  EXPECT_NEAR(cam.position().y, 2, 1e-5f) << "heightDamping 0 keeps the height";
  // The distance counts along the ground only; the straight line to the target is sqrt(1 + 4),
  // about 2.24.
  Vec3 flat = target.position() - cam.position();
  flat.y = 0;
  EXPECT_NEAR(glm::length(flat), 1, 1e-5f);
  EXPECT_NEAR(yaw(), 40, 1e-3f) << "rotationDamping 0 keeps the heading";
  EXPECT_NEAR(glm::dot(cam.forward(), glm::normalize(target.position() - cam.position())), 1, 1e-5f);
  EXPECT_EQ(follow.obj->gameObject().name(), "follow");
  EXPECT_EQ(follow.obj->parent(), nullptr);
}

TEST_F(CameraFollow, DampingSwingsTheYawTowardsThePitchAndHeightFollowsAtOnceWhenStiff) {
  follow.rotationDamping = 1;
  // Over one frame 1200 / 60 is 20, well past the 1 that closes the whole gap, so the height goes
  // straight to 0.3 + 0.5. A rotationDamping of 1 closes about a sixtieth per frame, taking the
  // yaw from 40 to about 39.3.
  follow.heightDamping = 1200;
  target.setPosition(Vec3(0, 0.3f, 2));
  frame();
  EXPECT_NEAR(cam.position().y, 0.8f, 1e-5f) << "height 1200 per second follows within a frame";
  EXPECT_LT(yaw(), 40);
  EXPECT_GT(yaw(), 39);
  for (int i = 0; i < 600; ++i) frame();
  // Brings the yaw into a range around 0, so that 359.9 counts as -0.1.
  EXPECT_NEAR(std::fmod(yaw() + 180, 360) - 180, 0, 0.5f) << "the wanted yaw is 0: looking along +z";
}

TEST_F(CameraFollow, TheLookPointLiesAheadOfTheFollowedObject) {
  // The look point lies at z = 1 + 0.24, and the camera stands 1 behind that point rather than
  // behind the object, hence 0.24.
  follow.ZPositionAddition = 0.24f;
  follow.heightDamping = 1200;
  cam.setEulerAngles(Vec3(0));
  target.setPosition(Vec3(0, 0, 1));
  frame();
  EXPECT_NEAR(follow.obj->position().z, 1.24f, 1e-5f);
  EXPECT_NEAR(cam.position().z, 0.24f, 1e-5f);
  Vec3 toLook = glm::normalize(follow.obj->position() - cam.position());
  EXPECT_NEAR(glm::dot(cam.forward(), toLook), 1, 1e-5f);
}

class SceneDressing : public ::testing::Test {
 protected:
  std::unique_ptr<pl::Engine> engine = pl::createEngine({});
};

TEST_F(SceneDressing, ACrowdIsThinnedAfreshEachTimeItIsEnabled) {
  pl::GameObject& empty = engine->createObject("EmptyStand");
  pl::GameObject& emptyGroup = engine->createObject("Nobody", &empty.transform());
  empty.addComponent<CrowdHandler>().Parent = &emptyGroup.transform();  // no children: nothing to do
  EXPECT_TRUE(emptyGroup.activeSelf());

  pl::GameObject& stand = engine->createObject("Crowd");
  pl::GameObject& group = engine->createObject("Spectators", &stand.transform());
  for (int i = 0; i < 64; ++i) engine->createObject("Spectator", &group.transform());
  // Switched off before the component is added, so that the first enabling comes in draw(), when
  // Parent is already set.
  stand.setActive(false);
  CrowdHandler& crowd = stand.addComponent<CrowdHandler>();
  crowd.Parent = &group.transform();
  // Enabling the stand does the thinning. It is switched off again so that the next call is a new
  // enabling.
  auto draw = [&] {
    stand.setActive(true);
    std::vector<bool> shown;
    for (pl::Transform* s : group.transform().children()) shown.push_back(s->gameObject().activeSelf());
    stand.setActive(false);
    return shown;
  };
  std::vector<bool> first = draw(), second = draw();
  int shownFirst = 0;
  for (bool s : first) shownFirst += s;
  // The limits lie 16 either side of half the 64. If each spectator is kept at even odds, that is
  // four standard deviations, so chance alone rarely fails the test.
  EXPECT_GT(shownFirst, 16);
  EXPECT_LT(shownFirst, 48);
  EXPECT_NE(first, second);
  bool hiddenThenShown = false;
  // Someone hidden the first time must be able to come back; if enabling only hid spectators, the
  // crowd would shrink each time.
  for (size_t i = 0; i < first.size(); ++i) hiddenThenShown |= !first[i] && second[i];
  EXPECT_TRUE(hiddenThenShown);
}

TEST_F(SceneDressing, TheYawIsHeldWhileTheOtherAxesAndTheParentStillTurnIt) {
  pl::GameObject& parent = engine->createObject("Pole");
  pl::GameObject& flag = engine->createObject("Flag", &parent.transform());
  // Despite its name the field holds an angle in degrees: the local yaw that replaces the 75 set
  // below on the next frame.
  flag.addComponent<FreezeTransform>().FreezeYPosition = 30;
  flag.transform().setLocalEulerAngles(Vec3(20, 75, 10));
  engine->frame(1.0f / 60);
  Vec3 e = flag.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.y, 30, 1e-3f);
  EXPECT_NEAR(e.z, 10, 1e-3f);

  parent.transform().setEulerAngles(Vec3(0, 90, 0));
  engine->frame(1.0f / 60);
  EXPECT_NEAR(flag.transform().localEulerAngles().y, 30, 1e-3f);
  // The parent's 90 plus the held 30.
  EXPECT_NEAR(flag.transform().eulerAngles().y, 120, 1e-3f) << "the parent's turn still turns it in the world";
}

}  // namespace
}  // namespace passline
