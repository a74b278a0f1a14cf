#pragma once
// One tween slot of the TweenManager's pool, and the driver interface through which each kind
// of tween (transform, path, fill, float) reads its start value and writes its values. Used
// by the files that define tween kinds; game code uses tween.h.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/callback.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_ref.h"

namespace pl {

struct Tween;

// The points of a path tween and the measured lengths of its curve. Kept in a pool of their
// own, so that a path tween reuses the buffers of an earlier one whatever slot it lands in.
struct PathBuffer {
  std::vector<Vec3> points;    // the start position (unless on the first way point), then the way points
  std::vector<float> lengths;  // cumulative arc length at each sample
};

// What a kind of tween does to its target.
struct TweenDriver {
  // Reads the start value when the tween starts (after its delay) and fills `from` and
  // `change`; false when the target can no longer be driven (the tween is dropped).
  bool (*begin)(Tween& t);
  // Writes the value at eased fraction `e` of a loop, `loopOffset` whole changes on
  // (incremental loops). Returns the value the update callback receives.
  float (*apply)(Tween& t, float e, int loopOffset);
};

struct Tween {
  enum class State : uint8_t { Free, Live, Dead };

  // --- bookkeeping (the slot's generation is the manager's) ---------------------------
  State state = State::Free;
  bool paused = false;
  bool started = false;  // the delay is over and the start value has been read
  bool hasId = false;
  int id = 0;

  // --- target: what pause(target) matches, and what keeps it alive ------------------
  Handle<Object> key;          // the target: a transform, another component, a scene object; empty when free
  Handle<GameObject> owner;    // the scene object the target belongs to; empty when free
  bool detached = false;       // a free value tween: no target, lives until it ends or its id is killed
  const TweenDriver* driver = nullptr;

  // --- timing ----------------------------------------------------------------------
  float duration = 0;
  float delayLeft = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // negative: endless
  LoopType loopType = LoopType::Restart;
  int completedLoops = 0;
  double loopTime = 0;  // time into the current loop

  // --- values (meaning set by the driver) ------------------------------------------
  Vec3 to{0, 0, 0};      // the end value as asked for
  Vec3 from{0, 0, 0};    // read when the tween starts
  Vec3 change{0, 0, 0};  // end - start, wrapped for fast rotations
  int axis = 0;          // single-axis moves: 0 x, 1 y, 2 z
  bool flag = false;     // driver option (fast rotation; float tween reads a getter)
  Callback<void(float)> setter;
  Callback<float()> getter;
  PathBuffer* path = nullptr;  // path tweens only
  int resolution = 10;

  // --- callbacks -------------------------------------------------------------------
  TweenUpdate onUpdate;
  TweenComplete onComplete;

  bool live() const { return state == State::Live; }
};

}  // namespace pl

namespace pl::tween::detail {

struct Started {
  TweenRef ref;
  Tween* tween = nullptr;  // the slot to fill in; null when the engine has no TweenManager
  TweenManager* manager = nullptr;
};
// Starts a tween of one kind on `key`, a component of `owner` or `owner` itself.
Started start(const TweenDriver& driver, const Object& key, GameObject& owner, float duration);
// Starts a tween without a target in the given engine.
Started startFree(Engine& engine, const TweenDriver& driver, float duration);

}  // namespace pl::tween::detail
