/*
 * Turns points on the pitch into finger input. Each gesture maps its point to screen pixels
 * through the camera that play() installs, hands it to the engine's input and runs one frame, so
 * play() has to come first. drawPath() chains the gestures, and passTo() adds the wait for the
 * ball.
 */
#include "passing_fixture.h"

#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {

void PassingFixture::play(const std::string& levelJson) {
  buildLevel(levelJson);
  frames(1);
  pl::service<GameManager>()->StartGame();
  // Straight down on the players' lane: pitch points map to screen points without perspective
  // surprises, and the camera follow of the game does not move this one.
  pl::GameObject& cam = engine->createObject("TestCamera");
  cam.transform().setPosition(pl::Vec3(at(1).x, 4, at(2).z * 0.5f + at(1).z * 0.5f));
  // The tiny z offset keeps the view off the exact vertical, where a look rotation about the up
  // axis has no defined roll.
  cam.transform().lookAt(cam.transform().position() + pl::Vec3(0, -1, 0.0001f));
  pl::service<GameManager>()->Cam = &cam.addComponent<pl::Camera>();
  frames(2);
}

pl::Vec2 PassingFixture::screenOf(pl::Vec3 p) {
  pl::Vec3 s = pl::service<GameManager>()->Cam->worldToScreenPoint(pl::Vec3(p.x, 0, p.z));
  return pl::Vec2(s.x, s.y);
}

void PassingFixture::press(pl::Vec3 p) {
  engine->input().pointerDown(screenOf(p));
  frames(1);
}

void PassingFixture::drag(pl::Vec3 p) {
  engine->input().pointerMove(screenOf(p));
  frames(1);
}

void PassingFixture::lift() {
  // Lifts at the last pointer position, so the release adds no movement to the path.
  engine->input().pointerUp(engine->input().position());
  frames(1);
}

void PassingFixture::drawPath(pl::Vec3 from, pl::Vec3 to, float step) {
  press(from);
  const float length = pl::distance(from, to);
  // Rounding up keeps each move within `step`: a length of 0.35 at 0.1 gives 4 moves of 0.0875.
  // The minimum of 1 still sends one drag when both points are equal.
  const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
  for (int i = 1; i <= n; ++i) drag(pl::lerp(from, to, static_cast<float>(i) / n));
  lift();
}

int PassingFixture::passTo(int to) {
  drawPath(at(players().CurrentPlayer->PlayerNumber), at(to));
  int waited = 0;
  while (players().CurrentPlayer.get() != &player(to) && waited < 600) {
    frames(1);
    ++waited;
  }
  return waited;
}

pl::GameObject& PassingFixture::opponentMark(pl::Vec3 at, float radius) {
  pl::GameObject& go = engine->createObject("OpponentMark");
  go.setTag(Tags::Opponent);
  go.transform().setPosition(at);
  pl::SphereCollider& c = go.addComponent<pl::SphereCollider>();
  c.radius = radius;
  c.isTrigger = true;
  return go;
}

pl::Vec3 PassingFixture::at(int number) {
  pl::Vec3 p = player(number).transform().position();
  return pl::Vec3(p.x, 0, p.z);
}

void PassingFixture::physicsSteps(int n) {
  // Counts steps instead of frames because one frame may run no physics step or several; in the
  // latter case the total can pass n.
  const uint64_t until = engine->time().physicsSteps + static_cast<uint64_t>(n);
  while (engine->time().physicsSteps < until) frames(1);
}

LineController& PassingFixture::line() { return *pl::service<LineController>(); }
PlayerManager& PassingFixture::players() { return *pl::service<PlayerManager>(); }
// The cast is unchecked, so it relies on Ball holding a ParabolaKick.
ParabolaKick& PassingFixture::ball() { return static_cast<ParabolaKick&>(*pl::service<PlayerManager>()->Ball); }

}  // namespace passline::testing
