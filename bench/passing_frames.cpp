// The frames of a pass, once the passing game has played one: drawing a path with the finger,
// the kick, the ball's travel and the reception. Heap allocations over them (target 0) and
// microseconds per frame, headless.
#include <chrono>
#include <cstdio>

#include "allocation_counter.h"
#include "headless_game.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/render/camera.h"
#include "session/game_manager.h"

namespace bench = passline::bench;

namespace {

pl::Engine* engine = nullptr;

pl::Vec2 screenOf(pl::Vec3 p) {
  pl::Vec3 s = pl::service<passline::GameManager>()->Cam->worldToScreenPoint(pl::Vec3(p.x, 0, p.z));
  return pl::Vec2(s.x, s.y);
}

pl::Vec3 feetOf(int number) {
  for (auto& group : pl::service<passline::PlayerManager>()->Players)
    for (auto& p : group.players)
      if (p && p->PlayerNumber == number) return p->transform().position();
  return pl::Vec3(0);
}

// Draws from the carrier to team-mate `to` in steps of 0.1 and plays until he has the ball.
int pass(int to) {
  const pl::Vec3 from = pl::service<passline::PlayerManager>()->CurrentPlayer->transform().position(), at = feetOf(to);
  const float dt = bench::kFrameSeconds;
  int frames = 0;
  engine->input().pointerDown(screenOf(from));
  engine->frame(dt), ++frames;
  const int steps = static_cast<int>(pl::distance(from, at) / 0.1f) + 1;
  for (int i = 1; i <= steps; ++i) {
    engine->input().pointerMove(screenOf(pl::lerp(from, at, static_cast<float>(i) / steps)));
    engine->frame(dt), ++frames;
  }
  engine->input().pointerUp(screenOf(at));
  for (int i = 0; i < 600 && pl::service<passline::PlayerManager>()->CurrentPlayer->PlayerNumber != to; ++i)
    engine->frame(dt), ++frames;
  for (int i = 0; i < 90; ++i) engine->frame(dt), ++frames;  // set down, drawing free again
  return frames;
}

}  // namespace

int main() {
  auto owned = bench::startGame(2);  // four pass players: two passes to warm up with and measure
  if (!owned) return 2;
  engine = owned.get();
  bench::pressPlay(*engine, 120);

  pass(2);  // warm: the line, the sequences and the tweens of a pass have been used once
  long before = g_allocations;
  auto start = std::chrono::steady_clock::now();
  const int frames = pass(3);
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
  long allocations = g_allocations - before;
  const bool received = pl::service<passline::PlayerManager>()->CurrentPlayer->PlayerNumber == 3;
  std::printf("pass frames (draw, kick, travel, reception): %.2f us per frame over %d frames\n", us, frames);
  std::printf("pass frames allocations when warm: %ld (target 0)%s\n", allocations,
              received ? "" : "; the pass was not received");
  bool ok = received && allocations == 0;
  std::printf("%s\n", ok ? "OK" : "OVER TARGET");
  return ok ? 0 : 1;
}
