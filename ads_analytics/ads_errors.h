/*
 * Defines the error values that the ad code logs with, next to a table giving each one a short
 * name and a message, and registers that table during static initialisation.
 */
#pragma once
// The ads' warnings and errors (ids 16xx). Ids are never reused.
#include "platform/core/errors.h"

namespace passline::err {

inline constexpr pl::Err AdsOff{1601};
inline constexpr pl::Err AdUnitMissing{1602};
inline constexpr pl::Err InterstitialFailed{1603};
inline constexpr pl::Err RewardedVideoFailed{1604};

inline constexpr pl::ErrInfo kAdsErrors[] = {
    {AdsOff, "ads-off", "the ad service, the settings or the SDK key are missing; no ads this run"},
    {AdUnitMissing, "ad-unit-missing", "a format's ad unit is not set or malformed; that format stays off"},
    {InterstitialFailed, "interstitial-failed", "an interstitial could not be offered (no keys or no ad manager); the game goes on"},
    {RewardedVideoFailed, "rewarded-video-failed", "a rewarded video could not be offered (no ad manager); no reward"},
};
// The variable exists for its initialiser, which does the registering. Being inline, it is one
// variable for the whole program, so including this header in several files still registers the
// table once.
inline const bool kAdsErrorsListed = pl::registerErrors(kAdsErrors);

}  // namespace passline::err
