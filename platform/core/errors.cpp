/*
 * Turns an error id into its name and meaning, for the engine's own ids and for those a game adds.
 * A lookup scans the engine's rows first, then the game's tables in the order they were
 * registered, and falls back to one shared unknown row. Registration checks a whole table under a
 * lock before publishing it, and a table that breaks a rule ends the program. Readers take no
 * lock: they look just at the tables covered by the published count.
 */
#include "platform/core/errors.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace pl {

namespace {
// Rows are found by id, not by position, so their order carries no meaning. An engine id without a
// row here would read as unknown, so a new enumerator needs its row too.
constexpr ErrInfo kErrors[] = {
    {Err::None, "none", "no error"},
    {Err::SequenceThrew, "sequence-threw", "a timed sequence threw an exception and was ended"},
    {Err::SequenceOnInactive, "sequence-on-inactive",
     "a timed sequence was started on an inactive object: nothing runs"},
    {Err::DestroyImmediateInPhase, "destroy-immediate-in-phase",
     "destroyImmediate was called while the engine walked the scene; the object goes at the end of the frame"},
    {Err::SurviveLoadNotRoot, "survive-load-not-root", "dontDestroyOnLoad was asked for an object with a parent"},
    {Err::CloneHandleNotListed, "clone-handle-not-listed",
     "a cloned component keeps a handle into its template that its visitHandles does not list; the copy still "
     "refers to the template"},
    {Err::ServiceMissing, "service-missing",
     "a behaviour asked its engine for a manager that no object in the scene provides; the program ends"},
    {Err::SceneCallUnknownMethod, "scene-call-unknown-method",
     "a binding names a method its target's type does not offer to the scene (or an id outside its table); "
     "the call does nothing"},
    {Err::SceneCallBadArgument, "scene-call-bad-argument",
     "a binding gives an argument to a method that takes none, or none to one that takes one; the call does nothing"},
    {Err::NoTweenManager, "no-tween-manager", "a tween was asked of an engine without a TweenManager"},
    {Err::TweenBadDuration, "tween-bad-duration", "a tween's duration is not a finite number >= 0; 0 is used"},
    {Err::TweenBadDelay, "tween-bad-delay", "a tween's delay is not a finite number >= 0; 0 is used"},
    {Err::PathNoWayPoints, "path-no-way-points", "a path tween was given no way points; it stands still"},
    {Err::PathBadResolution, "path-bad-resolution", "a path tween's resolution is below 1; 1 is used"},
    {Err::NoPhysicsWorld, "no-physics-world",
     "a collider, body or agent was enabled in an engine without a physics world"},
    {Err::LayerOutOfRange, "layer-out-of-range", "a physics layer is outside 0 to 31"},
    {Err::BodyLeftNumbers, "body-left-numbers",
     "a rigid body's position or velocity stopped being finite; it was stopped"},
    {Err::RayRefused, "ray-refused", "a ray cast with a ray or length that is not finite; nothing is hit"},
    {Err::OverlapRefused, "overlap-refused",
     "an overlap query with a centre or radius that is not finite; nothing is found"},
    {Err::ColliderBadSize, "collider-bad-size", "a collider's size is not finite; it is left out of physics"},
    {Err::CapsuleBadDirection, "capsule-bad-direction", "a capsule's direction is not 0, 1 or 2; it is clamped"},
    {Err::BodyBadSetting, "body-bad-setting", "a rigid body's mass or drag was refused; the old value is kept"},
    {Err::BodyBadVector, "body-bad-vector",
     "a rigid body was given a velocity, force or torque that is not finite; ignored"},
    {Err::NavBadDestination, "nav-bad-destination",
     "a navigation agent was sent to a point that is not finite; ignored"},
    {Err::ClickNoButton, "click-no-button", "an automation click named an object without a button"},
    {Err::ClickNotShown, "click-not-shown", "an automation click named a button that is not shown"},
    {Err::ClickNotInteractable, "click-not-interactable",
     "an automation click named a button that is not interactable"},
    {Err::NotUnderCanvas, "not-under-canvas",
     "an object was to be moved into a canvas through a parent under no canvas"},
    {Err::FillNotANumber, "fill-not-a-number", "an image's fill amount is not a number; 0 is used"},
    {Err::ScrollBadPage, "scroll-bad-page", "a scroll view was sent to a page it does not have"},
    {Err::LineBadCount, "line-bad-count", "a line renderer's position count is negative; kept as it was"},
    {Err::LineBadIndex, "line-bad-index", "a line renderer's position index is out of range"},
    {Err::SceneNoBuilder, "scene-no-builder", "a scene was registered without a builder; ignored"},
    {Err::SceneNotRegistered, "scene-not-registered", "a load named a scene that is not registered; ignored"},
    {Err::SceneBuildFailed, "scene-build-failed", "a scene's builder failed; the scene is left as far as it was built"},
    {Err::SceneBadLoadTime, "scene-bad-load-time",
     "a background load time is not a number of seconds >= 0; kept as it was"},
    {Err::AudioBadSampleRate, "audio-bad-sample-rate",
     "a clip or a synthesised sound has a sample rate that is not positive"},
    {Err::AudioNotFinite, "audio-not-finite", "samples or synthesis settings that are not finite numbers; silenced"},
    {Err::AudioSourceInactive, "audio-source-inactive", "an audio source on an inactive object was asked to play"},
    {Err::NoAudioSystem, "no-audio-system", "an audio source was made in an engine without an AudioSystem"},
    {Err::ClipBadLength, "clip-bad-length",
     "an animation clip's length is not a positive number of seconds; it plays as a still pose"},
    {Err::ClipEventOutside, "clip-event-outside",
     "an animation event lies outside its clip; it is moved to the nearest end"},
    {Err::ClipRootMotionNotFinite, "clip-root-motion-not-finite",
     "an animation clip's root motion is not finite; the clip keeps none"},
    {Err::AnimEventNoReceiver, "anim-event-no-receiver",
     "an animation event fired on an object with no receiver for it"},
    {Err::AnimParamNoAsset, "anim-param-no-asset",
     "an animator parameter was set before the animator had an asset; ignored"},
    {Err::AnimParamUnknown, "anim-param-unknown", "an animator parameter the asset does not declare was set; ignored"},
    {Err::AnimParamWrongType, "anim-param-wrong-type",
     "an animator parameter was set with a value of the wrong kind; ignored"},
    {Err::AnimSpeedNotANumber, "anim-speed-not-a-number",
     "an animator's playback speed is not a number; the old speed is kept"},
    {Err::AnimSpeedNegative, "anim-speed-negative", "an animator's playback speed is negative; 0 is used"},
    {Err::NoAnimationSystem, "no-animation-system", "an animator was enabled in an engine without an AnimationSystem"},
    {Err::AnimParamTwice, "anim-param-twice", "an animator asset declares a parameter twice; the second is ignored"},
    {Err::AnimStateTwice, "anim-state-twice", "an animator asset declares a state twice; the second is ignored"},
    {Err::AnimStateBadSpeed, "anim-state-bad-speed", "an animator state's speed is not a positive number; 1 is used"},
    {Err::AnimDefaultUnknown, "anim-default-unknown",
     "an animator asset's default state does not exist; the default is kept"},
    {Err::TransitionUnknownSource, "transition-unknown-source",
     "an animator transition starts at an unknown state; dropped"},
    {Err::TransitionUnknownTarget, "transition-unknown-target",
     "an animator transition leads to an unknown state; dropped"},
    {Err::TransitionUnknownParameter, "transition-unknown-parameter",
     "an animator transition tests an unknown parameter; dropped"},
    {Err::OpenUrlRefused, "open-url-refused", "an address to open was refused as unsafe or malformed"},
    {Err::OpenUrlCannotStart, "open-url-cannot-start", "the program that opens addresses could not be started"},
    {Err::NoHomeFolder, "no-home-folder",
     "neither XDG_DATA_HOME nor HOME is set; user data goes to the temporary folder"},
    {Err::UserDataDirFailed, "user-data-dir-failed", "the user data folder could not be made"},
    {Err::SettingsMissing, "settings-missing",
     "a required settings file does not exist; the built-in defaults are used"},
    {Err::SettingsUnreadable, "settings-unreadable", "a settings file cannot be read; none of its values are applied"},
    {Err::SettingsTooLarge, "settings-too-large",
     "a settings file is larger than a settings file may be; none of its values are applied"},
    {Err::SettingsSyntax, "settings-syntax", "a settings file is malformed; none of its values are applied"},
    {Err::SettingsNotASection, "settings-not-a-section", "a settings file has an entry outside any [section]; ignored"},
    {Err::SettingsUnknownKey, "settings-unknown-key", "a settings file names a setting that does not exist; ignored"},
    {Err::SettingsRefused, "settings-refused",
     "a value in a settings file was refused; the setting keeps its value or is left unset"},
    {Err::SettingsEnvRefused, "settings-env-refused",
     "a setting's environment variable was refused; the setting keeps its value or is left unset"},
};
// Its id is Err::None, the same as the real "none" row, so a failed lookup is told apart by the
// name. registerErrors relies on that.
constexpr ErrInfo kUnknown{Err::None, "unknown", "an id this build does not know"};

// The game's tables: written at start-up (static initialisers), read by any thread that logs.
// A slot is filled before the count that publishes it.
constexpr std::size_t kMaxTables = 16;
// Holds views, not copies of the rows: a registered table has to stay alive and unchanged for as
// long as ids may be looked up, as a constexpr array at namespace scope does.
std::array<std::span<const ErrInfo>, kMaxTables> g_tables;
// The array, this count and the mutex are constant-initialised, so a static initialiser in another
// source file can register a table whatever order the files are initialised in.
std::atomic<std::size_t> g_tableCount{0};
// Orders the writers among themselves. errInfo must not take it: registerErrors calls errInfo
// while holding it, and a std::mutex may not be locked twice by one thread.
std::mutex g_registering;
}  // namespace

// The reference points at a static row or into a registered table, so nothing is allocated or
// copied. With one game table holding id 1101, that id matches nothing in kErrors, n is 1, and
// slot 0 supplies the row.
const ErrInfo& errInfo(Err id) {
  for (const ErrInfo& e : kErrors)
    if (e.id == id) return e;
  // Read once, so the loop keeps one bound even if another table is published meanwhile. The
  // acquire pairs with the release store in registerErrors and makes slots 0 to n - 1 visible as
  // written.
  const std::size_t n = g_tableCount.load(std::memory_order_acquire);
  for (std::size_t t = 0; t < n; ++t)
    for (const ErrInfo& e : g_tables[t])
      if (e.id == id) return e;
  return kUnknown;
}

// Nothing shared changes until each row has passed, so readers see either the whole table or none
// of it.
bool registerErrors(std::span<const ErrInfo> table) {
  // Runs before main, where the log may not be ready yet: a misuse is a build fault, said on
  // stderr and stopped at once.
  auto refuse = [](const char* why, const ErrInfo& e) {
    std::fprintf(stderr, "registerErrors: id %d (%s) %s\n", static_cast<int>(e.id), e.name, why);
    // Never returns, so the code after a failed check does not run; the checks below need no else
    // branch.
    std::abort();
  };
  // An empty table uses up no slot. Leaving here also guarantees a first row for the front() call
  // below.
  if (table.empty()) return true;
  std::lock_guard<std::mutex> lock(g_registering);
  // Relaxed is enough because the count changes only under this mutex, which already orders this
  // read after earlier registrations.
  const std::size_t n = g_tableCount.load(std::memory_order_relaxed);
  // The sixteenth table arrives with n at 15 and takes the last slot; a seventeenth finds n at 16
  // and stops here, before g_tables[n] could be written out of bounds.
  if (n == kMaxTables) refuse("does not fit: the table of tables is full", table.front());
  for (const ErrInfo& e : table) {
    // Keeps game rows apart from engine ids: 999 is refused, 1000 passes. Err::None, being 0, is
    // refused as well.
    if (static_cast<uint16_t>(e.id) < kFirstGameErr) refuse("is below the game's range", e);
    // Any name other than the fallback's means the id is already taken by an earlier table. The
    // new table is not published yet, so this lookup cannot see its rows.
    if (std::string_view(errInfo(e.id).name) != kUnknown.name) refuse("is listed twice", e);
    // Finds doubles inside the new table. Comparing addresses limits the search to rows before e,
    // so a row never matches itself: with ids 1100, 1101, 1100, the third row is refused on
    // meeting the first.
    for (const ErrInfo& other : table)
      if (&other < &e && other.id == e.id) refuse("is listed twice", e);
  }
  // Must come before the store below: a reader that saw the larger count first could read this
  // slot while it is being written.
  g_tables[n] = table;
  g_tableCount.store(n + 1, std::memory_order_release);
  return true;
}

// The view covers the tables published at the time of the call. It stays valid because the array
// is static and never moves, but tables registered later need a new call.
std::span<const std::span<const ErrInfo>> registeredErrors() {
  return {g_tables.data(), g_tableCount.load(std::memory_order_acquire)};
}

}  // namespace pl
