#pragma once
// Runs every tween of an engine: install it with engine.addSystem<pl::TweenManager>(). Tweens
// advance once per frame, after the per-frame updates, by the frame's scaled time. They live in
// a pool of slots addressed by index and generation, so starting and finishing tweens in a
// running game does not allocate; the pool grows only when more tweens are alive at once than
// it holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/slot_pool.h"
#include "platform/tween/tween_data.h"

namespace pl {

class TweenManager final : public EngineSystem {
 public:
  static constexpr std::size_t kChunk = 256;  // slots added at a time

  explicit TweenManager(std::size_t capacity = 512);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;

  void afterUpdate(float dt) override;

  // A new tween of the given kind on `key` (an object or a component) owned by `owner`,
  // playing from the next update of the tweens. Used by the tween kinds of tween.h.
  TweenRef create(const TweenDriver& driver, const Object& key, GameObject& owner, float duration);
  // A tween without a target: matched by its id only, it ends when it completes or is killed.
  TweenRef createFree(const TweenDriver& driver, float duration);
  Tween* get(uint32_t index, uint32_t generation);  // null when finished or killed
  const Tween* get(uint32_t index, uint32_t generation) const;
  void kill(uint32_t index, uint32_t generation);

  // By target, each tween matching its own target only: a transform matches the tweens of that
  // transform (move, rotate, scale, path, look-at); another component (an image, a behaviour)
  // matches the tweens started on it; a scene object matches the tweens of its transform and
  // the float tweens started on the object itself, never those on its other components.
  // Free float tweens match by id only. Each returns how many tweens it changed.
  int pause(const GameObject& target);
  int pause(const Component& target);
  int resume(const GameObject& target);
  int resume(const Component& target);
  int kill(const GameObject& target);
  int kill(const Component& target);
  int pauseId(int id);
  int resumeId(int id);
  int killId(int id);
  int killAll();
  bool isTweening(const GameObject& target) const;  // a tween pause(target) matches is playing

  std::size_t activeCount() const;   // tweens not yet finished or killed, paused ones included
  std::size_t playingCount() const;  // of those, the ones not paused
  std::size_t capacity() const { return chunks_.size() * kChunk; }

  // An empty path buffer, returned to the pool with the tween that holds it.
  PathBuffer* takePathBuffer();
  // Makes sure `count` path buffers are free and every free one has room for a path through
  // `wayPoints` way points at `resolution` samples a segment: a scene calls it as it loads,
  // for the paths it plays, so that starting one in a frame takes nothing from the heap.
  void reservePaths(std::size_t count, std::size_t wayPoints, int resolution);

 private:
  enum class Op { Pause, Resume, Kill };
  struct Match;
  Tween& slot(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
  const Tween& slot(uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  void grow();
  void addPathBuffer();  // a new free path buffer
  TweenRef take(const TweenDriver& driver, float duration, const char* name);
  void retire(Tween& t);  // finished or killed: old refs read inactive at once
  void sweep();           // returns retired slots to the free list
  int apply(Op op, const Match& match);
  bool targetAlive(const Tween& t) const;
  void advance(Tween& t, float dt);

  std::vector<std::unique_ptr<Tween[]>> chunks_;
  SlotPool ids_;                 // slot indices and generations; a slot is freed at a sweep
  std::vector<uint32_t> order_;  // live slots in creation order: tweens update in that order
  std::vector<std::unique_ptr<PathBuffer>> pathBuffers_;
  std::vector<PathBuffer*> freePaths_;
  bool updating_ = false;        // afterUpdate is walking order_
  bool needsSweep_ = false;
};

}  // namespace pl
