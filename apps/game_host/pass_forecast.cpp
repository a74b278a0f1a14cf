#include "apps/game_host/pass_forecast.h"

#include <algorithm>
#include <cmath>

#include "content/templates.h"
#include "level/level_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/blast_trigger.h"
#include "opponents/hurdle_trigger.h"
#include "opponents/hurdles_handler.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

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
// Room kept from a timed hurdle's bar, and the stretch of time around the ball's foreseen
// passage during which the bar must keep clear of it.
constexpr float kHurdleMargin = 0.03f;
constexpr float kHurdleEarly = 0.3f, kHurdleLate = 0.1f;
// A ball this much clearer of an opponent than a touch may still graze his near-miss zone
// (0.24 round him) and slow to the super pass's pace.
constexpr float kNearMissGap = 0.24f + kBall - kTouch + 0.05f;
constexpr float kWalkSpeed = AIController::kWalkAwaySpeed;
constexpr float kWalkSeconds = (AIController::kWalkAwayFrames + 1) / 60.0f;

pl::Vec2 flat(const pl::Vec3& v) { return pl::Vec2(v.x, v.z); }

}  // namespace

void PassForecast::observe() {
  std::vector<Guard> before;
  before.swap(guards_);
  runners_.clear();
  barrels_.clear();
  hurdles_.clear();
  OpponentPlayerManager* roster = pl::service<OpponentPlayerManager>();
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
          guards_.push_back(std::move(g));
        } else {
          runners_.push_back({flat(at), o->BackToPositions});
        }
      }
  const pl::Engine& engine = pl::Engine::current();
  now_ = engine.time().time;
  // The ball's pace along a path: steps of the carrier's speed, two a physics step unless a
  // super pass is on (then the normal factor's); a step moves one fixed step's worth.
  pace_ = superPace_ = kBallSpeeds[0];
  if (PlayerManager* pm = pl::service<PlayerManager>(); pm && pm->CurrentPlayer) {
    const float speed = pm->CurrentPlayer->movingPointSpeed;
    const bool super = pl::service<LevelManager>() && pl::service<LevelManager>()->SuperPass;
    superPace_ = static_cast<float>(std::max(1, pm->NormalSpeedFactor)) * speed;
    pace_ = super ? superPace_ : static_cast<float>(std::max(1, pm->BoostSpeedFactor)) * speed;
  }
  for (HurdleTrack& t : tracks_) t.seenNow = false;
  // The barrels and hurdles are found once a level (the pitch's objects are many, and looked
  // at every frame), again whenever objects come or go; in the engine's order either way.
  if (engine.objects().size() != scannedObjects_ || pl::service<LevelManager>() != scannedLevel_) {
    hazardObjects_.clear();
    for (auto& obj : engine.objects())
      if (!obj->isDestroyed() && (obj->getComponent<BlastTrigger>() || obj->getComponent<HurdleTrigger>()))
        hazardObjects_.emplace_back(obj.get());
    scannedObjects_ = engine.objects().size();
    scannedLevel_ = pl::service<LevelManager>();
  }
  for (const pl::Handle<pl::GameObject>& handle : hazardObjects_) {
    pl::GameObject* obj = handle.get();
    if (!obj || obj->isDestroyed() || !obj->activeInHierarchy()) continue;
    if (BlastTrigger* b = obj->getComponent<BlastTrigger>(); b && !b->blast) barrels_.push_back(flat(obj->transform().position()));
    if (HurdleTrigger* v = obj->getComponent<HurdleTrigger>(); v && v->HH && v->HH->enabled() && v->HH->ObjtoAnimate)
      watchHurdle(*v->HH, *v);
  }
  std::erase_if(tracks_, [](const HurdleTrack& t) { return !t.seenNow; });
  for (const HurdleTrack& t : tracks_) {
    if (foresight_ && t.timed(now_)) {
      Hurdle timed{{0, 0}, {0, 0}, t.halfWidth + kHurdleMargin, &t};
      timed.lo = timed.hi = t.seen.front().a;
      for (const Footprint& f : t.seen)
        for (pl::Vec2 end : {f.a, f.b}) timed.lo = glm::min(timed.lo, end), timed.hi = glm::max(timed.hi, end);
      hurdles_.push_back(timed);
      continue;
    }
    const HurdlesHandler& h = *t.volume->HH;
    const pl::Transform& root = h.transform();
    if (h.IsDecideMove()) {
      // The bar slides between the mirror of its end point and the end point, a bar's half
      // length either side.
      const pl::Vec3 e = h.EndAnimationVector;
      const pl::Vec3 grow = glm::length(e) > 0 ? glm::normalize(e) * 0.11f : pl::Vec3(0);
      hurdles_.push_back({flat(root.transformPoint(-e - grow)), flat(root.transformPoint(e + grow)), 0.04f});
    } else {
      const pl::Vec2 post = flat(root.position());
      hurdles_.push_back({post, post, 0.26f});
    }
    hurdles_.back().lo = glm::min(hurdles_.back().a, hurdles_.back().b);
    hurdles_.back().hi = glm::max(hurdles_.back().a, hurdles_.back().b);
  }
}

void PassForecast::prepare() {
  for (Guard& g : guards_)
    if (g.ai) foresee(g);
}

// One more sight of a hurdle's volume: its footprint now, kept for a swing and a little more.
void PassForecast::watchHurdle(HurdlesHandler& h, HurdleTrigger& volume) {
  const auto* box = dynamic_cast<const pl::BoxCollider*>(volume.coll.get());
  if (!box) return;
  auto track = std::find_if(tracks_.begin(), tracks_.end(), [&](const HurdleTrack& t) { return t.volume.get() == &volume; });
  if (track == tracks_.end()) {
    HurdleTrack t;
    t.volume = &volume;
    // An endless swing repeats: there and back for a yoyo, one leg for a restart.
    if (h.LoopCount < 0 && h.loopType == pl::LoopType::Yoyo) t.period = 2 * h.speed;
    else if (h.LoopCount < 0 && h.loopType == pl::LoopType::Restart) t.period = h.speed;
    tracks_.push_back(std::move(t));
    track = tracks_.end() - 1;
  }
  const pl::Transform& tf = volume.transform();
  const pl::Vec3 half(box->size.x / 2, 0, 0);
  track->halfWidth = box->size.z / 2 * tf.lossyScale().z;
  track->seen.push_back({now_, flat(tf.transformPoint(box->center - half)), flat(tf.transformPoint(box->center + half))});
  while (track->seen.size() > 1 && track->seen[1].time < now_ - track->period - 0.1) track->seen.pop_front();
  track->seenNow = true;
}

// Where the footprint will stand at `when`: where it stood a whole number of swings earlier,
// between the two sights around that moment.
PassForecast::Footprint PassForecast::HurdleTrack::at(double when, double now) const {
  double back = when;
  if (back > now) back -= period * std::ceil((back - now) / period);
  auto after = std::lower_bound(seen.begin(), seen.end(), back, [](const Footprint& f, double t) { return f.time < t; });
  if (after == seen.end()) return seen.back();
  if (after == seen.begin()) return seen.front();
  const Footprint& before = *(after - 1);
  const float u = static_cast<float>((back - before.time) / std::max(1e-9, after->time - before.time));
  return {when, before.a + (after->a - before.a) * u, before.b + (after->b - before.b) * u};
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
  // Entry 0 is the position after one step, and t = 0.05 reads entry 2. Beyond the table the guard
  // rests at its last entry.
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
  float opponents = 1e9f;
  for (float speed : kBallSpeeds) opponents = std::min(opponents, opponentGap(path, speed));
  // A hurdle is timed at the pace the ball will keep, and also at the super pass's pace when
  // the path comes near enough an opponent for a near miss to slow it down.
  float gap = hurdleGap(path, pace_, std::min(fingerGap(path), opponents));
  if (superPace_ != pace_ && opponents < kNearMissGap) gap = hurdleGap(path, superPace_, gap);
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

// When the ball reaches each point of the path, from now, at `speed` units a second.
const std::vector<float>& PassForecast::arrivals(const std::vector<pl::Vec2>& path, float speed) const {
  std::vector<float>& times = times_;
  times.resize(path.size());
  float t = path.size() * kDrawFrameSeconds + kKickDelay;
  times[0] = t;
  for (size_t i = 1; i < path.size(); ++i) {
    t += glm::length(path[i] - path[i - 1]) / speed;
    times[i] = t;
  }
  return times;
}

float PassForecast::opponentGap(const std::vector<pl::Vec2>& path, float speed) const {
  const std::vector<float>& times = arrivals(path, speed);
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
  return gap;
}

float PassForecast::hurdleGap(const std::vector<pl::Vec2>& path, float speed, float within) const {
  const std::vector<float>& times = arrivals(path, speed);
  float gap = within;
  for (const Hurdle& h : hurdles_)
    for (size_t i = 0; i < path.size(); ++i) {
      // A point no nearer the ground the bar covers than the gap found so far cannot make it
      // smaller (the margin covers rounding in the footprints between sightings).
      const pl::Vec2 off = glm::max(glm::max(h.lo - path[i], path[i] - h.hi), pl::Vec2(0));
      if (glm::length(off) - h.reach - kBall - 1e-3f >= gap) continue;
      if (!h.track) {
        gap = std::min(gap, pl::distanceToSegment(path[i], h.a, h.b) - h.reach - kBall);
        continue;
      }
      // The ball comes a little early rather than late: it cuts the path's corners and is
      // kicked a shade sooner than foreseen.
      for (float s = -kHurdleEarly; s <= kHurdleLate + 1e-4f; s += 0.05f) {
        const Footprint f = h.track->at(now_ + times[i] + s, now_);
        gap = std::min(gap, pl::distanceToSegment(path[i], f.a, f.b) - h.reach - kBall);
      }
    }
  return gap;
}

}  // namespace passline
