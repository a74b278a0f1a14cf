/*
 * Plays the part of an ad SDK without a network. A full-screen unit goes from Idle to Loading,
 * Ready, Showing and back to Idle, so each show uses up one load. initialize needs a valid key
 * from setSdkKey first, and loads and shows are refused until its delayed answer has come.
 * Listeners are called from MainLoopQueue, not from inside the call that caused the notification.
 * showing_ points at the one full-screen ad on screen, and the overlay reports the player's
 * actions through the callbacks set in the constructor.
 */
#include "platform/sdk/local_ad_service.h"

#include <cmath>

#include "platform/app/app_services.h"
#include "platform/core/log.h"

namespace pl::sdk {

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "?";
}

const char* adFillName(AdFill f) {
  switch (f) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::Fail: return "fail";
  }
  return "?";
}

bool LocalAdService::validSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char may hold
  // for bytes above 127.
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

// Capital letters are refused: 0123456789abcdef passes and 0123456789ABCDEF does not.
bool LocalAdService::validAdUnit(std::string_view unit) {
  if (unit.size() != 16) return false;
  for (char c : unit)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

LocalAdService::LocalAdService(Engine& engine, MainLoopQueue& queue, const AppServices* app, AdFill fill,
                               double latencySeconds)
    : engine_(engine), queue_(queue), app_(app), fill_(fill), latency_(0.5), overlay_(engine) {
  // latency_ already holds 0.5, so an unusable argument leaves the service at half a second.
  setLatency(latencySeconds);
  overlay_.onClose = [this] { pressClose(); };
  overlay_.onSkip = [this] { pressSkip(); };
  overlay_.onRewardEarned = [this] { earnReward(); };
  overlay_.onClick = [this] {
    // With a full-screen ad up, the click belongs to it and goes to its listener; otherwise it
    // counts as the banner's and is recorded without a callback.
    if (showing_) {
      const Unit& u = *showing_;
      notify("clicked", u.format, u.placement, {}, [id = u.id](const FullScreenAdListener& l) {
        if (l.clicked) l.clicked(id);
      });
    } else {
      recordSdk("banner clicked");
    }
  };
}

LocalAdService::~LocalAdService() = default;

// --- settings ------------------------------------------------------------------------------

void LocalAdService::setFill(AdFill fill) {
  fill_ = fill;
  // A per-format fill left in place would outrank the new general one in finishLoad.
  for (auto& f : formatFill_) f.reset();
  recordSdk("set fill", adFillName(fill));
}

void LocalAdService::setFill(AdFormat format, AdFill fill) {
  formatFill_[static_cast<int>(format)] = fill;
  record(false, "set fill", adFormatName(format), {}, adFillName(fill));
}

void LocalAdService::setLatency(double seconds) {
  // 0 and 3600 are both accepted; NaN and infinity are not. A new latency applies to loads and
  // initialisations posted later, not to those already waiting.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600) {
    log::warn("AdService: a latency of {} s is not usable; keeping {} s", seconds, latency_);
    return;
  }
  latency_ = seconds;
}

// --- initialisation ------------------------------------------------------------------------

void LocalAdService::setSdkKey(std::string_view key) {
  keySet_ = true;
  keyValid_ = validSdkKey(key);
  recordSdk("set sdk key", keyValid_ ? "" : "refused");
  if (!keyValid_)
    log::error("AdService: the SDK key is not 86 letters, digits, '-' or '_' ([ads] sdk_key); ads stay off");
}

void LocalAdService::initialize(std::function<void()> onInitialized) {
  recordSdk("initialize");
  // A refusal runs no callback, and neither does a second call made while the first is still
  // waiting.
  if (!keySet_ || !keyValid_) {
    log::error("AdService: initialisation refused: no valid SDK key was set; ads stay off");
    recordSdk("initialize refused", "no valid SDK key");
    return;
  }
  if (initialized_) {
    // Even with the work already done the callback goes through the queue, so it never runs inside
    // initialize.
    if (onInitialized) queue_.post(0, std::move(onInitialized));
    return;
  }
  if (initializing_) {
    log::warn("AdService: initialize called again while initialising; the second call is ignored");
    return;
  }
  initializing_ = true;
  // initialized_ is set before cb runs, so cb can call load straight away.
  queue_.post(latency_, [this, cb = std::move(onInitialized)] {
    initializing_ = false;
    initialized_ = true;
    record(true, "initialized", "", {});
    if (cb) cb();
  });
}

// The choices are only recorded; loads and shows do not depend on them. A typical detail reads
// "consent yes, age restricted no, do not sell no".
void LocalAdService::setPrivacy(bool userConsent, bool ageRestrictedUser, bool doNotSell) {
  std::string d = std::string("consent ") + (userConsent ? "yes" : "no") + ", age restricted " +
                  (ageRestrictedUser ? "yes" : "no") + ", do not sell " + (doNotSell ? "yes" : "no");
  recordSdk("set privacy", std::move(d));
}

// --- full-screen formats ----------------------------------------------------------------------

void LocalAdService::setListener(AdFormat format, FullScreenAdListener listener) {
  if (format == AdFormat::Interstitial)
    interstitialListener_ = std::move(listener);
  else if (format == AdFormat::Rewarded)
    rewardedListener_ = std::move(listener);
}

// A banner would get the interstitial listener here, which is why notify leaves banners out.
const FullScreenAdListener& LocalAdService::listener(AdFormat f) const {
  return f == AdFormat::Rewarded ? rewardedListener_ : interstitialListener_;
}

// Looks for format and id together and adds an Idle unit when there is none. Units are held by
// unique_ptr and not removed, so references to them, and showing_, stay valid when units_ grows.
LocalAdService::Unit& LocalAdService::unit(AdFormat format, std::string_view id) {
  for (auto& u : units_)
    if (u->format == format && u->id == id) return *u;
  auto u = std::make_unique<Unit>();
  u->format = format;
  u->id = std::string(id);
  units_.push_back(std::move(u));
  return *units_.back();
}

const LocalAdService::Unit* LocalAdService::findUnit(AdFormat format, std::string_view id) const {
  for (auto& u : units_)
    if (u->format == format && u->id == id) return u.get();
  return nullptr;
}

void LocalAdService::notify(std::string_view name, AdFormat format, std::string placement, std::string detail,
                            std::function<void(const FullScreenAdListener&)> deliver) {
  // The callback owns its strings because it runs in a later frame. The listener is looked up at
  // delivery, so one set in between gets the notification.
  queue_.post(0, [this, name = std::string(name), format, placement = std::move(placement),
                  detail = std::move(detail), deliver = std::move(deliver)] {
    record(true, name, adFormatName(format), placement, detail);
    if (deliver && format != AdFormat::Banner) deliver(listener(format));
  });
}

void LocalAdService::load(AdFormat format, std::string_view id) {
  record(false, "load", adFormatName(format), {});
  auto fail = [&](int code) {
    notify("load failed", format, {}, std::to_string(code), [id = std::string(id), code](const FullScreenAdListener& l) {
      if (l.loadFailed) l.loadFailed(id, code);
    });
  };
  if (format == AdFormat::Banner) {
    log::error("AdService: a banner loads by createBanner, not load");
    return;
  }
  if (!initialized_) return fail(ad_error::kNotInitialized);
  if (!validAdUnit(id)) {
    log::error("AdService: a {} ad unit id is not 16 lowercase hexadecimal digits; it cannot load",
               adFormatName(format));
    return fail(ad_error::kUnspecified);
  }
  // Asking again while the unit is Loading or Ready changes nothing and posts no notification; a
  // load under way still answers once.
  Unit& u = unit(format, id);
  if (u.state == State::Loading || u.state == State::Ready) return;  // one ad per unit, as the SDKs keep
  if (u.state == State::Showing) return fail(ad_error::kAlreadyShowing);
  startLoad(u);
}

void LocalAdService::startLoad(Unit& u) {
  u.state = State::Loading;
  // Ties the posted answer to this load: finishLoad ignores an answer whose ticket is no longer
  // the unit's.
  u.loadTicket = nextTicket_++;
  queue_.post(latency_, [this, format = u.format, id = u.id, ticket = u.loadTicket] { finishLoad(format, id, ticket); });
}

void LocalAdService::finishLoad(AdFormat format, std::string id, uint64_t ticket) {
  Unit& u = unit(format, id);
  if (u.loadTicket != ticket || u.state != State::Loading) return;
  // The answer depends on the network and the fill at the time it comes, as a real one does.
  const AdFill fill = formatFill_[static_cast<int>(format)].value_or(fill_);
  // An unreachable network outranks the fill, and a format's own fill outranks the general one.
  // With fill_ at Fill and NoFill set for Rewarded, a rewarded load ends in kNoFill while an
  // interstitial loads.
  int code = 0;
  if (app_ && !app_->networkReachable())
    code = ad_error::kNoNetwork;
  else if (fill == AdFill::NoFill)
    code = ad_error::kNoFill;
  else if (fill == AdFill::Fail)
    code = ad_error::kUnspecified;
  if (format == AdFormat::Banner) {
    if (code == 0) {
      u.state = State::Ready;
      record(true, "loaded", adFormatName(format), {});
      updateBanner(u);
    } else {
      u.state = State::Idle;
      record(true, "load failed", adFormatName(format), {}, std::to_string(code));
      // Banners refresh on their own; a failed one tries again later.
      u.loadTicket = nextTicket_++;
      // Staying in Loading keeps createBanner from starting a second load beside the waiting
      // retry.
      u.state = State::Loading;
      queue_.post(kBannerRefreshSeconds, [this, format, id, t = u.loadTicket] { finishLoad(format, id, t); });
    }
    return;
  }
  record(true, code == 0 ? "loaded" : "load failed", adFormatName(format), {}, code == 0 ? "" : std::to_string(code));
  // This already runs from the queue, so the listener is called directly. The state changes before
  // each call, which lets the listener show the ad from loaded, or call load again from
  // loadFailed.
  const FullScreenAdListener& l = listener(format);
  if (code == 0) {
    u.state = State::Ready;
    if (l.loaded) l.loaded(id);
  } else {
    u.state = State::Idle;
    if (l.loadFailed) l.loadFailed(id, code);
  }
}

bool LocalAdService::isReady(AdFormat format, std::string_view id) const {
  const Unit* u = findUnit(format, id);
  return initialized_ && u && u->state == State::Ready;
}

void LocalAdService::show(AdFormat format, std::string_view id, std::string_view placement) {
  record(false, "show", adFormatName(format), placement);
  // A full-screen id that was never loaded gets a new Idle unit here and so ends in kNotReady.
  Unit* u = format == AdFormat::Banner ? nullptr : &unit(format, id);
  int code = 0;
  if (!u || !initialized_)
    code = ad_error::kNotInitialized;
  else if (showing_)
    code = ad_error::kAlreadyShowing;
  else if (u->state != State::Ready)
    code = ad_error::kNotReady;
  if (code != 0) {
    notify("display failed", format, std::string(placement), std::to_string(code),
           [id = std::string(id), code](const FullScreenAdListener& l) {
             if (l.displayFailed) l.displayFailed(id, code);
           });
    return;
  }
  u->state = State::Showing;
  u->placement = std::string(placement);
  u->rewardGiven = false;
  // Shared by both full-screen formats: a second show fails with kAlreadyShowing until closeShown
  // clears it. closeShown also undoes the holdGame(true) below, so the two must stay paired.
  showing_ = u;
  if (format == AdFormat::Interstitial)
    overlay_.showInterstitial();
  else
    overlay_.showRewarded();
  engine_.holdGame(true);
  notify("displayed", format, u->placement, {}, [id = u->id](const FullScreenAdListener& l) {
    if (l.displayed) l.displayed(id);
  });
}

void LocalAdService::earnReward() {
  // Gives at most one reward per show, and none once the ad is closed. As it is posted while the
  // ad is still up, the game hears of the reward before "hidden".
  if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->rewardGiven) return;
  showing_->rewardGiven = true;
  notify("reward received", AdFormat::Rewarded, showing_->placement, "coins 1", [id = showing_->id](const FullScreenAdListener& l) {
    if (l.rewardReceived) l.rewardReceived(id, "coins", 1);
  });
}

void LocalAdService::pressClose() { closeShown(false); }

void LocalAdService::pressSkip() { closeShown(true); }

void LocalAdService::closeShown(bool skipped) {
  if (!showing_) return;
  Unit& u = *showing_;
  // Cleared before anything else, so a second press of either button returns at the check above
  // and the game is released once per show.
  showing_ = nullptr;
  u.state = State::Idle;
  record(false, skipped ? "skip pressed" : "close pressed", adFormatName(u.format), u.placement);
  overlay_.hideFullScreen();
  engine_.holdGame(false);
  // A skip after the reward was earned gets an empty detail, as a plain close does.
  notify("hidden", u.format, u.placement, skipped && !u.rewardGiven ? "skipped" : "",
         [id = u.id](const FullScreenAdListener& l) {
           if (l.hidden) l.hidden(id);
         });
}

void LocalAdService::afterUpdate(float) { overlay_.tick(engine_.time().unscaledDeltaTime); }

// --- banner --------------------------------------------------------------------------------

void LocalAdService::createBanner(std::string_view id, BannerPosition position, Color) {
  record(false, "create", adFormatName(AdFormat::Banner), {}, position == BannerPosition::BottomCenter ? "bottom" : "top");
  if (!initialized_ || !validAdUnit(id)) {
    log::error("AdService: the banner cannot be created ({})",
               initialized_ ? "its ad unit id is not 16 lowercase hexadecimal digits" : "not initialised");
    return;
  }
  Unit& u = unit(AdFormat::Banner, id);
  // Only an Idle unit starts a load, so a repeated call for a banner that is loading, waiting to
  // retry or Ready does nothing more. A unit made earlier by showBanner is still Idle and loads
  // here.
  if (u.state == State::Idle) startLoad(u);
}

// A banner asked for before it has loaded appears once it has.
void LocalAdService::showBanner(std::string_view id) {
  record(false, "show", adFormatName(AdFormat::Banner), {});
  Unit& u = unit(AdFormat::Banner, id);
  u.bannerWanted = true;
  updateBanner(u);
}

void LocalAdService::hideBanner(std::string_view id) {
  record(false, "hide", adFormatName(AdFormat::Banner), {});
  Unit& u = unit(AdFormat::Banner, id);
  u.bannerWanted = false;
  updateBanner(u);
}

// Hiding leaves the unit Ready, so showing it again needs no new load.
void LocalAdService::updateBanner(const Unit& u) { overlay_.setBannerShown(u.bannerWanted && u.state == State::Ready); }

// --- records ---------------------------------------------------------------------------------

void LocalAdService::record(bool notification, std::string_view name, std::string_view format,
                            std::string_view placement, std::string detail) {
  const Time& t = engine_.time();
  records_.push_back(AdRecord{t.frameCount, t.unscaledTime, notification, std::string(name), std::string(format),
                              std::string(placement), std::move(detail)});
  // After 2003 records the newest 2000 remain and dropped_ is 3.
  if (records_.size() > kRecordsKept) {
    records_.pop_front();
    ++dropped_;
  }
}

void LocalAdService::recordSdk(std::string_view name, std::string detail) {
  record(false, name, "", {}, std::move(detail));
}

}  // namespace pl::sdk
