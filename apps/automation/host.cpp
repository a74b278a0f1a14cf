/*
 * Supplies the default answer to each command: an Unavailable result with a message, leaving
 * output parameters untouched. A derived host overrides the commands it can carry out and inherits
 * the refusal for the rest. The result is not Failed because the build, not the state of the game,
 * stands in the way.
 */
#include "apps/automation/host.h"

namespace pl::automation {

HostResult AutomationHost::pitchToScreen(Vec2, Vec2&) {
  return HostResult::unavailable("pitch coordinates are not available in this build");
}
HostResult AutomationHost::pitchPointUnder(std::string_view, Vec2&) {
  return HostResult::unavailable("pitch points of objects are not available in this build");
}
HostResult AutomationHost::click(std::string_view) {
  return HostResult::unavailable("clicking buttons is not available in this build");
}
HostResult AutomationHost::setNetwork(bool) {
  return HostResult::unavailable("no reachability service in this build");
}
HostResult AutomationHost::setAds(const AdsCommand&) {
  return HostResult::unavailable("no ad service in this build");
}
HostResult AutomationHost::advanceClock(double) {
  return HostResult::unavailable("no wall clock for ad pacing in this build");
}
HostResult AutomationHost::setStore(const SetStoreCommand&) {
  return HostResult::unavailable("no progress store in this build");
}
HostResult AutomationHost::reload() {
  return HostResult::unavailable("no scene to reload in this build");
}
// One entry point serves all named operations, so the message quotes the name asked for; the
// arguments are ignored.
HostResult AutomationHost::call(std::string_view operation, const std::vector<double>&) {
  return HostResult::unavailable("no game operation '" + std::string(operation) + "' in this build");
}

}  // namespace pl::automation
