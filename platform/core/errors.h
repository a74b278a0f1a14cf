#pragma once
// The engine's errors and warnings, each with a stable id. The log line starts with the id and
// its name ("E305 ray-refused: Ray cast refused: origin …"), the in-memory log keeps the id,
// and tests check the id (log::has(Err::RayRefused)) rather than the wording, which may be
// improved at any time. Ids are never reused: a retired error keeps its number.
//
//   log::error(Err::RayRefused, "Ray cast refused: origin ({}, {}, {})", o.x, o.y, o.z);
#include <cstddef>
#include <cstdint>
#include <span>

namespace pl {

enum class Err : uint16_t {
  None = 0,
  // core 1xx
  SequenceThrew = 101,
  SequenceOnInactive = 102,
  DestroyImmediateInPhase = 103,
  SurviveLoadNotRoot = 104,
  CloneHandleNotListed = 105,
  ServiceMissing = 106,
  SceneCallUnknownMethod = 107,
  SceneCallBadArgument = 108,
  // tweens 2xx
  NoTweenManager = 201,
  TweenBadDuration = 202,
  TweenBadDelay = 203,
  PathNoWayPoints = 204,
  PathBadResolution = 205,
  // physics 3xx
  NoPhysicsWorld = 301,
  LayerOutOfRange = 302,
  BodyLeftNumbers = 303,
  RayRefused = 304,
  OverlapRefused = 305,
  ColliderBadSize = 306,
  CapsuleBadDirection = 307,
  BodyBadSetting = 308,
  BodyBadVector = 309,
  NavBadDestination = 310,
  // UI 4xx
  ClickNoButton = 401,
  ClickNotShown = 402,
  ClickNotInteractable = 403,
  NotUnderCanvas = 404,
  FillNotANumber = 405,
  ScrollBadPage = 406,
  // render 5xx
  LineBadCount = 501,
  LineBadIndex = 502,
  // scenes 6xx
  SceneNoBuilder = 601,
  SceneNotRegistered = 602,
  SceneBuildFailed = 603,
  SceneBadLoadTime = 604,
  // audio 7xx
  AudioBadSampleRate = 701,
  AudioNotFinite = 702,
  AudioSourceInactive = 703,
  NoAudioSystem = 704,
  // animation 8xx
  ClipBadLength = 801,
  ClipEventOutside = 802,
  ClipRootMotionNotFinite = 803,
  AnimEventNoReceiver = 804,
  AnimParamNoAsset = 805,
  AnimParamUnknown = 806,
  AnimParamWrongType = 807,
  AnimSpeedNotANumber = 808,
  AnimSpeedNegative = 809,
  NoAnimationSystem = 810,
  AnimParamTwice = 811,
  AnimStateTwice = 812,
  AnimStateBadSpeed = 813,
  AnimDefaultUnknown = 814,
  TransitionUnknownSource = 815,
  TransitionUnknownTarget = 816,
  TransitionUnknownParameter = 817,
  // application services and settings 9xx
  OpenUrlRefused = 901,
  OpenUrlCannotStart = 902,
  NoHomeFolder = 903,
  UserDataDirFailed = 904,
  SettingsMissing = 905,
  SettingsUnreadable = 906,
  SettingsTooLarge = 907,
  SettingsSyntax = 908,
  SettingsNotASection = 909,
  SettingsUnknownKey = 910,
  SettingsRefused = 911,
  SettingsEnvRefused = 912,
};

// What an id stands for: its name in log lines and what the error means.
struct ErrInfo {
  Err id;
  const char* name;
  const char* meaning;
};
const ErrInfo& errInfo(Err id);  // an unknown id reads as "unknown"

// The engine's ids stay below 1000. The game built on it numbers its own warnings and errors
// from 1000 up, a hundred per subsystem, in tables of the same rows, and hands each table over
// once (a header may do so in a variable's initialiser: the call returns true). Lines of those
// ids then read like the engine's: "E1101 level-order-refit: …".
inline constexpr uint16_t kFirstGameErr = 1000;
bool registerErrors(std::span<const ErrInfo> table);
// The registered tables, in the order they were handed over.
std::span<const std::span<const ErrInfo>> registeredErrors();

}  // namespace pl
