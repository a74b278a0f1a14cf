#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace pl {

namespace {
// Loop ends closer than this count as reached, so that frame times which do not add up
// exactly (10 × 0.1 s) still end a 1 s loop on the tenth frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct TweenManager::Match {
  enum class By { Key, Id, All } by;
  Handle<Object> key;
  Handle<Object> alsoKey;  // a scene object's transform, matched with the object
  int id = 0;
  bool operator()(const Tween& t) const {
    switch (by) {
      case By::Key: return !t.detached && (t.key == key || (alsoKey.index() && t.key == alsoKey));
      case By::Id: return t.hasId && t.id == id;
      case By::All: return true;
    }
    return false;
  }
};

TweenManager::TweenManager(std::size_t capacity) {
  std::size_t chunks = std::max<std::size_t>(1, (capacity + kChunk - 1) / kChunk);
  chunks_.reserve(chunks * 2);
  ids_.reserve(chunks * kChunk);
  pathBuffers_.reserve(64);
  freePaths_.reserve(64);
  order_.reserve(chunks * kChunk);
  for (std::size_t i = 0; i < chunks; ++i) grow();
}

TweenManager::~TweenManager() = default;

void TweenManager::grow() {
  if (!chunks_.empty()) log::info("tween pool grows to {} slots", (chunks_.size() + 1) * kChunk);
  chunks_.push_back(std::make_unique<Tween[]>(kChunk));
}

TweenRef TweenManager::create(const TweenDriver& driver, const Object& key, GameObject& owner, float duration) {
  TweenRef ref = take(driver, duration, owner.name().c_str());
  Tween& t = slot(ref.index());
  t.key = Handle<Object>(const_cast<Object*>(&key));
  t.owner = &owner;
  return ref;
}

TweenRef TweenManager::createFree(const TweenDriver& driver, float duration) {
  TweenRef ref = take(driver, duration, "(no target)");
  slot(ref.index()).detached = true;
  return ref;
}

TweenRef TweenManager::take(const TweenDriver& driver, float duration, const char* name) {
  if (ids_.freeCount() == 0 && needsSweep_ && !updating_) sweep();
  const uint32_t index = ids_.take();
  if (index >= capacity()) grow();
  Tween& t = slot(index);
  // Reset field by field: the path buffers keep their capacity for the next path tween.
  t.state = Tween::State::Live;
  t.paused = t.started = t.hasId = t.flag = t.detached = false;
  t.id = 0;
  t.key.reset();
  t.owner.reset();
  t.driver = &driver;
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    log::warn(Err::TweenBadDuration, "tween on '{}': duration {} is not a finite non-negative number; using 0", name, duration);
    duration = 0.0f;
  }
  t.duration = duration;
  t.delayLeft = 0;
  t.ease = Ease::OutQuad;
  t.loops = 1;
  t.loopType = LoopType::Restart;
  t.completedLoops = 0;
  t.loopTime = 0;
  t.to = t.from = t.change = Vec3(0);
  t.axis = 0;
  t.resolution = 10;
  t.path = nullptr;
  order_.push_back(index);
  return TweenRef(this, index, ids_.generation(index));
}

Tween* TweenManager::get(uint32_t index, uint32_t generation) {
  if (index >= capacity()) return nullptr;
  Tween& t = slot(index);
  return t.live() && ids_.live(index, generation) ? &t : nullptr;
}

const Tween* TweenManager::get(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->get(index, generation);
}

void TweenManager::retire(Tween& t) {
  if (!t.live()) return;
  t.state = Tween::State::Dead;  // refs read inactive from now; the slot is freed at the sweep
  needsSweep_ = true;
}

void TweenManager::kill(uint32_t index, uint32_t generation) {
  if (Tween* t = get(index, generation)) retire(*t);
}

void TweenManager::sweep() {
  // Callbacks are released here, never while one of them may be running.
  std::size_t kept = 0;
  for (uint32_t index : order_) {
    Tween& t = slot(index);
    if (t.live()) {
      order_[kept++] = index;
      continue;
    }
    t.state = Tween::State::Free;
    t.onUpdate.reset();
    t.onComplete.reset();
    t.setter.reset();
    t.getter.reset();
    t.key.reset();
    t.owner.reset();
    if (t.path) {
      freePaths_.push_back(t.path);
      t.path = nullptr;
    }
    ids_.release(index);
  }
  order_.resize(kept);
  needsSweep_ = false;
}

void TweenManager::addPathBuffer() {
  pathBuffers_.push_back(std::make_unique<PathBuffer>());
  freePaths_.push_back(pathBuffers_.back().get());
}

PathBuffer* TweenManager::takePathBuffer() {
  if (freePaths_.empty()) addPathBuffer();
  PathBuffer* p = freePaths_.back();
  freePaths_.pop_back();
  p->points.clear();
  p->lengths.clear();
  return p;
}

void TweenManager::reservePaths(std::size_t count, std::size_t wayPoints, int resolution) {
  while (freePaths_.size() < count) addPathBuffer();
  // The start, then the way points; the lengths of each segment's samples, and the start's 0.
  const std::size_t points = wayPoints + 1;
  const std::size_t samples = wayPoints * static_cast<std::size_t>(std::max(resolution, 1)) + 1;
  for (PathBuffer* p : freePaths_) {
    p->points.reserve(points);
    p->lengths.reserve(samples);
  }
}

bool TweenManager::targetAlive(const Tween& t) const {
  if (t.detached) return true;
  GameObject* go = t.owner.get();
  return go && !go->isDestroyed() && t.key.get();
}

void TweenManager::afterUpdate(float dt) {
  updating_ = true;
  // A stable walk: tweens started by callbacks during it first update on the next frame.
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {
    Tween& t = slot(order_[i]);
    if (!t.live()) continue;
    if (!targetAlive(t)) {
      retire(t);  // silently: no callbacks for a target that is gone
      continue;
    }
    if (!t.paused) advance(t, dt);
  }
  updating_ = false;
  if (needsSweep_) sweep();
}

void TweenManager::advance(Tween& t, float dt) {
  if (!t.started) {
    if (t.delayLeft > 0.0f) {
      t.delayLeft -= dt;
      if (t.delayLeft > 0.0f) return;
      dt = -t.delayLeft;  // the rest of this frame's time goes into the first loop
      t.delayLeft = 0.0f;
    }
    if (!t.driver->begin(t)) {
      retire(t);
      return;
    }
    t.started = true;
  } else if (!(dt > 0.0f) && t.duration > 0.0f) {
    return;  // time stands still: nothing advances, no update callback
  }

  const bool endless = t.loops < 0;
  const int loops = t.loops == 0 ? 1 : t.loops;
  bool complete = false;
  float fraction;
  if (t.duration <= 0.0f) {
    // Jumps to the end of its last loop (of the first loop when endless) at once.
    complete = true;
    t.completedLoops = endless ? 0 : loops - 1;
    fraction = 1.0f;
  } else {
    const double d = t.duration;
    t.loopTime += dt;
    if (t.loopTime + kTimeEpsilon >= d) {
      double whole = std::floor((t.loopTime + kTimeEpsilon) / d);
      t.loopTime = std::max(0.0, t.loopTime - whole * d);
      double done = t.completedLoops + whole;
      if (!endless && done >= loops) {
        complete = true;
        t.completedLoops = loops - 1;
        t.loopTime = d;
      } else {
        t.completedLoops = static_cast<int>(std::min(done, 2.0e9));
      }
    }
    fraction = static_cast<float>(t.loopTime / d);
  }

  // Odd yoyo loops replay the forward loop backwards in time: the value at time u into
  // such a loop is the forward value at 1 - u, ease included.
  const bool backwards = t.loopType == LoopType::Yoyo && (t.completedLoops % 2) == 1;
  const float e = evaluateEase(t.ease, backwards ? 1.0f - fraction : fraction);
  const int offset = t.loopType == LoopType::Incremental ? t.completedLoops : 0;
  const float reported = t.driver->apply(t, e, offset);

  t.onUpdate(reported);
  // The callback may have paused or killed this tween (its slot is not freed before the
  // sweep, so it is still this tween's): a paused tween never completes.
  if (!complete || !t.live() || t.paused) return;
  retire(t);
  t.onComplete();
}

int TweenManager::apply(Op op, const Match& match) {
  int changed = 0;
  for (uint32_t index : order_) {
    Tween& t = slot(index);
    if (!t.live() || !match(t)) continue;
    switch (op) {
      case Op::Pause:
        if (t.paused) continue;
        t.paused = true;
        break;
      case Op::Resume:
        if (!t.paused) continue;
        t.paused = false;
        break;
      case Op::Kill: retire(t); break;
    }
    ++changed;
  }
  if (op == Op::Kill && !updating_ && needsSweep_) sweep();
  return changed;
}

namespace {
// A scene object stands for its transform's tweens and the float tweens started on it.
Handle<Object> objectKey(const GameObject& g) { return Handle<Object>(const_cast<GameObject*>(&g)); }
Handle<Object> transformKey(const GameObject& g) { return Handle<Object>(&g.transform()); }
Handle<Object> componentKey(const Component& c) { return Handle<Object>(const_cast<Component*>(&c)); }
}  // namespace

int TweenManager::pause(const GameObject& target) {
  return apply(Op::Pause, {Match::By::Key, objectKey(target), transformKey(target), 0});
}
int TweenManager::resume(const GameObject& target) {
  return apply(Op::Resume, {Match::By::Key, objectKey(target), transformKey(target), 0});
}
int TweenManager::kill(const GameObject& target) {
  return apply(Op::Kill, {Match::By::Key, objectKey(target), transformKey(target), 0});
}
int TweenManager::pause(const Component& target) { return apply(Op::Pause, {Match::By::Key, componentKey(target), {}, 0}); }
int TweenManager::resume(const Component& target) {
  return apply(Op::Resume, {Match::By::Key, componentKey(target), {}, 0});
}
int TweenManager::kill(const Component& target) { return apply(Op::Kill, {Match::By::Key, componentKey(target), {}, 0}); }
int TweenManager::pauseId(int id) { return apply(Op::Pause, {Match::By::Id, {}, {}, id}); }
int TweenManager::resumeId(int id) { return apply(Op::Resume, {Match::By::Id, {}, {}, id}); }
int TweenManager::killId(int id) { return apply(Op::Kill, {Match::By::Id, {}, {}, id}); }
int TweenManager::killAll() { return apply(Op::Kill, {Match::By::All, {}, {}, 0}); }

bool TweenManager::isTweening(const GameObject& target) const {
  const Match match{Match::By::Key, objectKey(target), transformKey(target), 0};
  for (uint32_t index : order_) {
    const Tween& t = slot(index);
    if (t.live() && !t.paused && match(t)) return true;
  }
  return false;
}

std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (uint32_t index : order_) n += slot(index).live() ? 1 : 0;
  return n;
}

std::size_t TweenManager::playingCount() const {
  std::size_t n = 0;
  for (uint32_t index : order_) n += slot(index).live() && !slot(index).paused ? 1 : 0;
  return n;
}

}  // namespace pl
