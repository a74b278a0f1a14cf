#pragma once
// The tweening facility as game code uses it: each function starts a tween on a target and
// returns a TweenRef to configure it. The start value is read when the tween starts, on its
// first update after the delay; the default ease is OutQuad. Tweens keep running while their
// object is inactive, and end silently when it is destroyed. The target's engine must have a
// TweenManager (engine.addSystem<pl::TweenManager>()).
//
// Every tween belongs to one engine's TweenManager, and nothing here is kept outside one: a
// function with a target works on the tweens of the target's own engine, so two engines in
// one process (each on its own thread, or side by side in a test) never meet. Only the
// functions without a target (a free float tween, the look-ups by id) need to be told the
// engine; their short forms use the thread's current engine (Engine::current()), the game's
// convenience.
//
//   pl::tween::pause(ball);
//   pl::tween::rotate(ball, {180, 0, 0}, 0.25f).setEase(pl::Ease::Linear)
//       .setLoops(-1, pl::LoopType::Incremental);
#include <span>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_ref.h"

namespace pl {

class Image;

// How a rotation tween turns from the read-back Euler angles to the end angles.
enum class RotateMode {
  Fast,       // each axis takes the shorter way: its change is wrapped into [-180, 180]
  Beyond360,  // each axis turns by exactly end - start, whole turns included
};

using TweenSetter = Callback<void(float)>;
using TweenGetter = Callback<float()>;

namespace tween {

TweenRef move(GameObject& target, Vec3 to, float duration);       // world position
TweenRef moveX(GameObject& target, float to, float duration);     // world x only
TweenRef moveY(GameObject& target, float to, float duration);     // world y only
TweenRef moveZ(GameObject& target, float to, float duration);     // world z only
TweenRef moveLocal(GameObject& target, Vec3 to, float duration);  // local position
TweenRef moveLocalX(GameObject& target, float to, float duration);  // writes only local x
TweenRef moveLocalY(GameObject& target, float to, float duration);  // writes only local y
TweenRef moveLocalZ(GameObject& target, float to, float duration);  // writes only local z
TweenRef rotate(GameObject& target, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenRef rotateLocal(GameObject& target, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenRef scale(GameObject& target, Vec3 to, float duration);  // local scale
// Turns the forward axis towards a world point (with world up), the shorter way.
TweenRef lookAt(GameObject& target, Vec3 worldPoint, float duration);
// Moves through the world points along a Catmull-Rom curve from where the target stands, at
// constant speed; `resolution` samples per segment measure the curve's length.
TweenRef path(GameObject& target, std::span<const Vec3> waypoints, float duration, int resolution = 10);
TweenRef fill(Image& image, float to, float duration);  // fill amount; ends clamped to [0, 1]
// A float from `from` to `to`, handed to the setter on every update. With a target, pausing
// or killing that target (or its id) reaches it and it ends silently with the target; without
// one it belongs to the given engine (the current one in the short form) and only its id
// reaches it.
TweenRef value(Engine& engine, float from, float to, float duration, TweenSetter setter);
TweenRef value(float from, float to, float duration, TweenSetter setter);
TweenRef value(GameObject& target, float from, float to, float duration, TweenSetter setter);
TweenRef value(Component& target, float from, float to, float duration, TweenSetter setter);
// A float from the getter's value when the tween starts to `to`.
TweenRef value(GameObject& target, TweenGetter getter, TweenSetter setter, float to, float duration);
TweenRef value(Component& target, TweenGetter getter, TweenSetter setter, float to, float duration);

// Pausing freezes a tween where it stands; a paused tween never completes. Each tween matches
// its own target only: a transform matches its move, rotate, scale, path and look-at tweens;
// another component (an image's fill, a float tween started on a behaviour) matches the tweens
// started on it; a scene object matches its transform's tweens and the float tweens started on
// the object itself, not those on its other components. So pausing the ball's transform never
// freezes a float tween that one of the ball's behaviours runs.
int pause(GameObject& target);
int pause(Component& target);
int resume(GameObject& target);
int resume(Component& target);
int kill(GameObject& target);  // without completion callbacks
int kill(Component& target);
bool isTweening(const GameObject& target);  // a tween on it is playing
// By id, among the tweens of the given engine, or of the current one (Engine::current()).
int pauseId(Engine& engine, int id);
int resumeId(Engine& engine, int id);
int killId(Engine& engine, int id);
int pauseId(int id);
int resumeId(int id);
int killId(int id);

// The target's tween system; asserts (and logs, returning null) when none is installed.
TweenManager* managerOf(const GameObject& target);

}  // namespace tween
}  // namespace pl
