/*
 * Maps an error id to its short name and a sentence on what it means. The data is a constant
 * table, and errInfo scans it for the id and hands back a reference to the matching entry or to a
 * fixed fallback entry. Nothing here changes at run time, so lookups need no setup and no lock.
 * The log code puts the name into the prefix of a line: id 101 gives "E101 sequence-threw: ".
 */
#include "platform/core/errors.h"

namespace pl {

namespace {
// Rows are matched by their id field, not by position, because the enum's numbers have gaps (104
// is followed here by 201). A row may therefore stand anywhere in the table, but its three fields
// must stay together. The name ends up in log lines, so it is kept short and free of spaces.
constexpr ErrInfo kErrors[] = {
    {Err::None, "none", "no error"},
    {Err::SequenceThrew, "sequence-threw", "a timed sequence threw an exception and was ended"},
    {Err::SequenceOnInactive, "sequence-on-inactive", "a timed sequence was started on an inactive object: nothing runs"},
    {Err::DestroyImmediateInPhase, "destroy-immediate-in-phase",
     "destroyImmediate was called while the engine walked the scene; the object goes at the end of the frame"},
    {Err::SurviveLoadNotRoot, "survive-load-not-root", "dontDestroyOnLoad was asked for an object with a parent"},
    {Err::NoTweenManager, "no-tween-manager", "a tween was asked of an engine without a TweenManager"},
    {Err::TweenBadDuration, "tween-bad-duration", "a tween's duration is not a finite number >= 0; 0 is used"},
    {Err::TweenBadDelay, "tween-bad-delay", "a tween's delay is not a finite number >= 0; 0 is used"},
    {Err::PathNoWayPoints, "path-no-way-points", "a path tween was given no way points; it stands still"},
    {Err::PathBadResolution, "path-bad-resolution", "a path tween's resolution is below 1; 1 is used"},
    {Err::NoPhysicsWorld, "no-physics-world", "a collider, body or agent was enabled in an engine without a physics world"},
    {Err::LayerOutOfRange, "layer-out-of-range", "a physics layer is outside 0 to 31"},
    {Err::BodyLeftNumbers, "body-left-numbers", "a rigid body's position or velocity stopped being finite; it was stopped"},
    {Err::RayRefused, "ray-refused", "a ray cast with a ray or length that is not finite; nothing is hit"},
    {Err::OverlapRefused, "overlap-refused", "an overlap query with a centre or radius that is not finite; nothing is found"},
    {Err::ColliderBadSize, "collider-bad-size", "a collider's size is not finite; it is left out of physics"},
    {Err::CapsuleBadDirection, "capsule-bad-direction", "a capsule's direction is not 0, 1 or 2; it is clamped"},
    {Err::BodyBadSetting, "body-bad-setting", "a rigid body's mass or drag was refused; the old value is kept"},
    {Err::BodyBadVector, "body-bad-vector", "a rigid body was given a velocity, force or torque that is not finite; ignored"},
    {Err::NavBadDestination, "nav-bad-destination", "a navigation agent was sent to a point that is not finite; ignored"},
    {Err::ClickNoButton, "click-no-button", "an automation click named an object without a button"},
    {Err::ClickNotShown, "click-not-shown", "an automation click named a button that is not shown"},
    {Err::ClickNotInteractable, "click-not-interactable", "an automation click named a button that is not interactable"},
    {Err::NotUnderCanvas, "not-under-canvas", "an object was to be moved into a canvas through a parent under no canvas"},
    {Err::FillNotANumber, "fill-not-a-number", "an image's fill amount is not a number; 0 is used"},
    {Err::ScrollBadPage, "scroll-bad-page", "a scroll view was sent to a page it does not have"},
    {Err::LineBadCount, "line-bad-count", "a line renderer's position count is negative; kept as it was"},
    {Err::LineBadIndex, "line-bad-index", "a line renderer's position index is out of range"},
    {Err::SceneNoBuilder, "scene-no-builder", "a scene was registered without a builder; ignored"},
    {Err::SceneNotRegistered, "scene-not-registered", "a load named a scene that is not registered; ignored"},
    {Err::SceneBuildFailed, "scene-build-failed", "a scene's builder failed; the scene is left as far as it was built"},
    {Err::SceneBadLoadTime, "scene-bad-load-time", "a background load time is not a number of seconds >= 0; kept as it was"},
    {Err::AudioBadSampleRate, "audio-bad-sample-rate", "a clip or a synthesised sound has a sample rate that is not positive"},
    {Err::AudioNotFinite, "audio-not-finite", "samples or synthesis settings that are not finite numbers; silenced"},
    {Err::AudioSourceInactive, "audio-source-inactive", "an audio source on an inactive object was asked to play"},
    {Err::NoAudioSystem, "no-audio-system", "an audio source was made in an engine without an AudioSystem"},
};
// Its id is Err::None, so a caller who needs the number that was looked up must keep its own copy;
// only the name tells this entry from the "none" row. The log code prints the number from its
// argument, so an id of 999 would read "E999 unknown: ".
constexpr ErrInfo kUnknown{Err::None, "unknown", "an id this build does not know"};
}  // namespace

// The result refers to an entry that lives as long as the program, so a caller may keep the
// reference and needs no null check.
const ErrInfo& errInfo(Err id) {
  // A linear scan that stops at the first match, so if an id stood in two rows the earlier one
  // would win.
  for (const ErrInfo& e : kErrors)
    if (e.id == id) return e;
  // Err::None has a row of its own and does not end up here.
  return kUnknown;
}

}  // namespace pl
