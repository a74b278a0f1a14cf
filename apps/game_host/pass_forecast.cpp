#include "apps/game_host/pass_forecast.h"

#include <algorithm>
#include <cmath>

#include "content/templates.h"
#include "opponents/ai_controller.h"
#include "opponents/blast_trigger.h"
#include "opponents/hurdles_handler.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"

namespace passline {

namespace {

constexpr float kStep = 0.02f;            // the physics step the sweeps advance by
constexpr int kForeseenSteps = 400;       // eight seconds
constexpr float kBall = PlayerManager::kBallRestHeight;  // the ball's radius
constexpr float kTouch = content::kOpponentHalfWidth + kBall;
constexpr float kFingerTouch = content::kOpponentHalfWidth + 0.1f;  // and the finger's detector
constexpr float kBarrelTouch = content::kBarrelRadius + kBall;
// An opponent is blasted when his touch volume meets the blast volume.
constexpr float kBlastReach = content::kBlastRadius + content::kOpponentHalfWidth;
constexpr float kBlastSeconds = BlastTrigger::kBlastSeconds;
constexpr float kWalkSpeed = AIController::kWalkAwaySpeed;
constexpr float kWalkSeconds = (AIController::kWalkAwayFrames + 1) / 60.0f;

pl::Vec2 flat(const pl::Vec3& v) { return pl::Vec2(v.x, v.z); }

float segmentDistance(pl::Vec2 p, pl::Vec2 a, pl::Vec2 b) {
  const pl::Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

void PassForecast::observe() {
  std::vector<Guard> before;
  before.swap(guards_);
  runners_.clear();
  barrels_.clear();
  hurdles_.clear();
  OpponentPlayerManager* roster = OpponentPlayerManager::instance;
  if (roster)
    for (auto& group : roster->OpponentPlayers)
      for (auto& o : group.players) {
        if (!o || !o->gameObject().activeInHierarchy() || o->injured || o->GoalKeeper || o->grabBall) continue;
        const pl::Vec3 at = o->transform().position();
        if (o->GuardPlayer) {
          Guard g;
          g.ai = o;
          g.z = at.z;
          const float reach = std::max(0.0f, o->Factor - AIController::kSweepTurnDistance);
          g.lo = o->RightDirection ? o->MyOriginalPosition.x : o->MyOriginalPosition.x - reach;
          g.hi = g.lo + reach;
          g.dir = at.x - g.lo < g.hi - at.x ? 1 : -1;
          for (const Guard& old : before)
            if (old.ai == g.ai) {
              g.dir = at.x > old.lastX + 1e-6f ? 1 : at.x < old.lastX - 1e-6f ? -1 : old.dir;
            }
          g.lastX = at.x;
          foresee(g);
          guards_.push_back(std::move(g));
        } else {
          runners_.push_back({flat(at), o->BackToPositions});
        }
      }
  for (auto& obj : pl::Engine::current().objects()) {
    if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
    if (BlastTrigger* b = obj->getComponent<BlastTrigger>(); b && !b->blast) barrels_.push_back(flat(obj->transform().position()));
  }
  if (PlayerManager* pm = PlayerManager::instance)
    for (auto& group : pm->Players)
      for (auto& p : group.players) {
        if (!p) continue;
        for (auto& h : p->Hurdles) {
          if (!h || !h->enabled() || !h->gameObject().activeInHierarchy() || !h->ObjtoAnimate) continue;
          const pl::Transform& root = h->transform();
          if (h->IsDecideMove()) {
            // The bar slides between the mirror of its end point and the end point, a bar's
            // half length either side.
            const pl::Vec3 e = h->EndAnimationVector;
            const pl::Vec3 grow = glm::length(e) > 0 ? glm::normalize(e) * 0.11f : pl::Vec3(0);
            hurdles_.push_back({flat(root.transformPoint(-e - grow)), flat(root.transformPoint(e + grow)), 0.04f});
          } else {
            const pl::Vec2 post = flat(root.position());
            hurdles_.push_back({post, post, 0.26f});
          }
        }
      }
}

// The sweep law: from rest at one turning point the step limit grows by GuardSpeed x step
// every step, so after covering d the guard moves sqrt(2 a d) a step; at the other end it
// turns and starts from rest again.
void PassForecast::foresee(Guard& g) const {
  const AIController& ai = *g.ai;
  const float a = ai.GuardSpeed * kStep;
  float x = ai.transform().position().x;
  int dir = g.dir;
  float covered = dir > 0 ? x - g.lo : g.hi - x;
  float v = std::sqrt(std::max(0.0f, 2 * a * covered));
  g.xAtStep.resize(kForeseenSteps);
  if (!foresight_) {
    std::fill(g.xAtStep.begin(), g.xAtStep.end(), x);
    return;
  }
  for (int i = 0; i < kForeseenSteps; ++i) {
    v += a;
    x += dir * v;
    if (dir > 0 && x >= g.hi) {
      x = g.hi;
      dir = -1;
      v = 0;
    } else if (dir < 0 && x <= g.lo) {
      x = g.lo;
      dir = 1;
      v = 0;
    }
    g.xAtStep[i] = x;
  }
}

pl::Vec2 PassForecast::guardAt(const Guard& g, float t) const {
  const int i = std::clamp(static_cast<int>(t / kStep), 0, kForeseenSteps - 1);
  return pl::Vec2(g.xAtStep.empty() ? g.lo : g.xAtStep[i], g.z);
}

// A runner turns to face the start of the pitch and walks that way once the passed ball comes
// within a unit of him (`triggeredAt`, negative when he already walks).
pl::Vec2 PassForecast::runnerAt(const Runner& r, float t, float triggeredAt) {
  if (triggeredAt < 0 || t <= triggeredAt) return r.at;
  const float walked = std::min(t - triggeredAt, kWalkSeconds) * kWalkSpeed;
  return r.at - pl::Vec2(0, walked);
}

float PassForecast::clearance(const std::vector<pl::Vec2>& path) const {
  if (path.empty()) return 0;
  float gap = fingerGap(path);
  for (float speed : kBallSpeeds) gap = std::min(gap, ballGap(path, speed));
  return gap;
}

float PassForecast::fingerGap(const std::vector<pl::Vec2>& path) const {
  float gap = 1e9f;
  for (size_t i = 0; i < path.size(); ++i) {
    const float t = i * kDrawFrameSeconds;
    for (const Guard& g : guards_) gap = std::min(gap, glm::length(path[i] - guardAt(g, t)) - kFingerTouch);
    for (const Runner& r : runners_)
      gap = std::min(gap, glm::length(path[i] - runnerAt(r, t, r.walking && foresight_ ? -1.0f : 1e9f)) - kFingerTouch);
  }
  return gap;
}

float PassForecast::ballGap(const std::vector<pl::Vec2>& path, float speed) const {
  std::vector<float>& times = times_;
  times.resize(path.size());
  float t = path.size() * kDrawFrameSeconds + kKickDelay;
  times[0] = t;
  for (size_t i = 1; i < path.size(); ++i) {
    t += glm::length(path[i] - path[i - 1]) / speed;
    times[i] = t;
  }
  // When the ball first touches each barrel: opponents inside its blast then are out of play.
  std::vector<float> blastAt;
  for (const pl::Vec2& b : barrels_) {
    float at = -1;
    for (size_t i = 0; i < path.size() && at < 0 && foresight_; ++i)
      if (glm::length(path[i] - b) <= kBarrelTouch) at = times[i];
    blastAt.push_back(at);
  }
  auto blasted = [&](auto positionAt, float t) {
    for (size_t k = 0; k < barrels_.size(); ++k) {
      if (blastAt[k] < 0 || t < blastAt[k]) continue;
      for (float s = blastAt[k]; s <= std::min(t, blastAt[k] + kBlastSeconds); s += 0.1f)
        if (glm::length(positionAt(s) - barrels_[k]) <= kBlastReach) return true;
    }
    return false;
  };

  float gap = 1e9f;
  for (const Guard& g : guards_)
    for (size_t i = 0; i < path.size(); ++i) {
      auto at = [&](float s) { return guardAt(g, s); };
      if (blasted(at, times[i])) break;
      gap = std::min(gap, glm::length(path[i] - at(times[i])) - kTouch);
    }
  for (const Runner& r : runners_) {
    float triggered = r.walking && foresight_ ? -1.0f : 1e9f;
    for (size_t i = 0; i < path.size() && triggered > 1e8f && foresight_; ++i)
      if (glm::length(path[i] - r.at) <= AIController::kBackAwayReach) triggered = times[i];
    for (size_t i = 0; i < path.size(); ++i) {
      auto at = [&](float s) { return runnerAt(r, s, triggered); };
      if (blasted(at, times[i])) break;
      gap = std::min(gap, glm::length(path[i] - at(times[i])) - kTouch);
    }
  }
  for (const Hurdle& h : hurdles_)
    for (const pl::Vec2& p : path) gap = std::min(gap, segmentDistance(p, h.a, h.b) - h.reach - kBall);
  return gap;
}

}  // namespace passline
