/*
 * Carries out automation commands on a running engine: each looks up the system it needs, acts on
 * it and answers with a HostResult. Unavailable means that the build or scene lacks what the
 * command needs, failed that the command could not be done, with the reason as text. The longest
 * path is click, where findByPath collects candidates, these are narrowed to the one shown button,
 * and that button is checked before it is pressed. The two pitch methods write their output only
 * on success.
 */
#include "apps/automation/host.h"

#include "platform/app/app_services.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/local_ad_service.h"
#include "platform/sdk/wall_clock.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl::automation {
namespace {

// Whether the ancestors of `g` hold the names of `parents`, in order from the nearest.
bool ancestorsMatch(const GameObject& g, const std::vector<std::string_view>& parents) {
  const GameObject* at = g.parentObject();
  // Levels in between may be skipped: for Panel/Ok, an Ok inside Row inside Panel matches. Taking
  // the nearest match for each name leaves the most ancestors for the names still to come.
  for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
    while (at && at->name() != *it) at = at->parentObject();
    if (!at) return false;
    // Stepping past the match keeps one ancestor from serving two names: A/A/Ok needs two
    // ancestors named A.
    at = at->parentObject();
  }
  return true;
}

// Whether a finger on the middle of the button would press it, not something drawn over it.
bool onTop(UiSystem& ui, GameObject& button) {
  const UiElement* e = button.getComponent<UiElement>();
  // Without a UiElement there is no rectangle to test, so the button is not held back.
  if (!e) return true;
  const UiElement* hit = ui.hitTest(e->screenRect().center());
  // The hit may be a child of the button, such as its label, so the search climbs from it. No hit
  // at all counts as covered.
  for (const GameObject* g = hit ? &hit->gameObject() : nullptr; g; g = g->parentObject())
    if (g == &button) return true;
  return false;
}

}  // namespace

void findByPath(const Engine& engine, std::string_view path, std::vector<GameObject*>& out) {
  std::vector<std::string_view> names;
  // Menu/Popup/Ok is cut at 4 and 10 into Menu, Popup and Ok; the last is the object's own name,
  // the others its ancestors. A path without a slash gives one piece and matches under any parent.
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string_view last = names.back();
  names.pop_back();
  // Matches are appended and out is not cleared, so callers pass an empty list. Objects already
  // marked destroyed can still be in the engine's list and are passed over.
  for (const auto& obj : engine.objects())
    if (!obj->isDestroyed() && obj->name() == last && ancestorsMatch(*obj, names)) out.push_back(obj.get());
}

HostResult EngineHost::pitchToScreen(Vec2 pitchXZ, Vec2& screenPx) {
  Camera* cam = Camera::main();
  if (!cam) return HostResult::unavailable("no camera shows the pitch (no live camera in the scene)");
  // The point is taken at height 0, and the second coordinate of pitchXZ is the world's z, not its
  // y.
  Vec3 s = cam->worldToScreenPoint(Vec3(pitchXZ.x, 0.0f, pitchXZ.y));
  if (s.z <= 0)
    return HostResult::failed("pitch point (" + std::to_string(pitchXZ.x) + ", " + std::to_string(pitchXZ.y) +
                              ") is behind the camera");
  screenPx = Vec2(s.x, s.y);
  return HostResult::ok();
}

HostResult EngineHost::pitchPointUnder(std::string_view name, Vec2& pitchXZ) {
  GameObject* g = engine_.find(name);
  if (!g) {
    // The second search only serves the message: it tells an inactive object from an unknown name.
    if (engine_.findIncludingInactive(name)) return HostResult::failed("'" + std::string(name) + "' is not active");
    return HostResult::failed("no object named '" + std::string(name) + "'");
  }
  Vec3 p = g->transform().position();
  pitchXZ = Vec2(p.x, p.z);
  return HostResult::ok();
}

HostResult EngineHost::click(std::string_view path) {
  UiSystem* ui = engine_.system<UiSystem>();
  if (!ui) return HostResult::unavailable("no UI system in this build");
  std::vector<GameObject*> found;
  findByPath(engine_, path, found);
  // Keeping both lists lets the messages tell a name without a button from a button that is not
  // shown.
  std::vector<GameObject*> buttons, shown;
  for (GameObject* g : found)
    if (g->getComponent<Button>()) {
      buttons.push_back(g);
      if (ui->isShown(*g)) shown.push_back(g);
    }
  std::string name(path);
  if (buttons.empty())
    return HostResult::failed(found.empty() ? "no object named '" + name + "'"
                                            : "'" + name + "' has no button");
  if (shown.empty()) return HostResult::failed("button '" + name + "' is not shown");
  // Hidden namesakes do not matter, but with two or more shown the command refuses rather than
  // pick one.
  if (shown.size() > 1)
    return HostResult::failed(std::to_string(shown.size()) + " shown buttons are named '" + name +
                              "'; give a path such as Parent/" + name);
  const Button* b = shown.front()->getComponent<Button>();
  if (!b->enabled()) return HostResult::failed("button '" + name + "' is not shown");
  if (!b->interactable) return HostResult::failed("button '" + name + "' is not interactable");
  // Covering is tested only while the game is held; otherwise the click goes straight to the UI
  // system.
  if (engine_.gameHeld() && !onTop(*ui, *shown.front()))
    return HostResult::failed("button '" + name + "' is behind a full-screen ad; close the ad first");
  if (!ui->click(*shown.front())) return HostResult::failed("button '" + name + "' did not take the click");
  return HostResult::ok();
}

HostResult EngineHost::setNetwork(bool reachable) {
  AppServices* app = engine_.system<AppServices>();
  if (!app) return HostResult::unavailable("no reachability service in this build");
  // The ad checks ask this same service, so turning it off keeps new full-screen ads from being
  // requested by the game's screens.
  app->setNetworkReachable(reachable);
  return HostResult::ok();
}

HostResult EngineHost::setAds(const AdsCommand& c) {
  auto* ads = engine_.system<sdk::LocalAdService>();
  if (!ads) return HostResult::unavailable("no ad service in this build");
  // Fill and latency are set by separate commands; c.seconds counts only for Latency.
  switch (c.mode) {
    case AdsMode::Fill: ads->setFill(sdk::AdFill::Fill); break;
    case AdsMode::NoFill: ads->setFill(sdk::AdFill::NoFill); break;
    case AdsMode::Fail: ads->setFill(sdk::AdFill::Fail); break;
    case AdsMode::Latency: ads->setLatency(c.seconds); break;
  }
  return HostResult::ok();
}

HostResult EngineHost::advanceClock(double seconds) {
  auto* clock = engine_.system<sdk::WallClock>();
  if (!clock) return HostResult::unavailable("no clock for the ad pacing in this build");
  // RemoteValues reads the same clock, so this shortens the wait between interstitials: with
  // AdsDelay at 30, advancing 31 seconds after an ad closes lets the next pacing check pass.
  clock->advance(seconds);
  return HostResult::ok();
}

HostResult EngineHost::setStore(const SetStoreCommand& c) {
  Store* store = engine_.system<Store>();
  if (!store) return HostResult::unavailable("no progress store in this build");
  // Whatever is not an int32_t is read as a string, and std::get throws if the value holds
  // neither.
  if (const int32_t* v = std::get_if<int32_t>(&c.value))
    store->setInt(c.key, *v);
  else
    store->setString(c.key, std::get<std::string>(c.value));
  return HostResult::ok();
}

HostResult EngineHost::reload() {
  SceneManager* scenes = engine_.system<SceneManager>();
  if (!scenes) return HostResult::unavailable("no scene manager in this build");
  // The scene is loaded again by its name, so one must be active first.
  if (scenes->activeSceneName().empty()) return HostResult::failed("no scene has been loaded yet");
  scenes->loadScene(scenes->activeSceneName());
  return HostResult::ok();
}

}  // namespace pl::automation
