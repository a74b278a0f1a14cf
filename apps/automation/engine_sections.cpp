/*
 * Turns the state of a running engine into JSON sections that automated tests can read.
 * addEngineSections registers one function per section with the dump, and the larger ones call the
 * builders above it for the interface, the store, the events and the ads. The builders take the
 * engine as const and look up its systems on each call. A system that is absent gives an empty or
 * null section rather than an error.
 */
#include "apps/automation/engine_sections.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_ad_service.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pl::automation {

// These are compared exactly with object names, so the spelling has to match the scene's; a name
// that matches no shown object is left out of the dump without notice.
std::vector<std::string> defaultPanelNames() {
  return {"MainMenuDialogue", "GamePlayDialogue", "GameOver",       "LevelComplete",
          "ChestDialogue",    "TutorialDialgue",  "RateUsDialogue", "SkinSelectionDialogue"};
}

// Writes a call as object/component.method(argument), for example Shop/Panel.Open(2). The
// component is left out when it is empty or equal to the object's name, giving Shop.Open(2), and
// the brackets are left out when there is no argument.
std::string callText(const SceneCall& call) {
  const SceneCallInfo info = describe(call);
  std::string out = info.object.empty() ? "(gone)" : info.object;
  if (!info.component.empty() && info.component != info.object) out += "/" + info.component;
  out += "." + info.method;
  if (info.argument) out += "(" + std::to_string(*info.argument) + ")";
  return out;
}

Json uiSection(const Engine& engine, const std::vector<std::string>& panelNames) {
  const UiSystem* ui = engine.system<UiSystem>();
  auto shown = [&](const GameObject& g) {
    // Without a UI system, being active in the hierarchy and not destroyed stands in for being
    // shown.
    return ui ? ui->isShown(g) : g.activeInHierarchy() && !g.isDestroyed();
  };
  Json panels = Json::array();
  Json texts = Json::object();
  Json buttons = Json::object();
  Json calls = Json::object();
  // The sections are keyed by object name, so among shown objects sharing a name the first one met
  // supplies the entry. Panels are listed in the engine's object order, not in the order of
  // panelNames, and each name once.
  for (const auto& obj : engine.objects()) {
    const GameObject& g = *obj;
    if (!shown(g)) continue;
    const std::string& name = g.name();
    if (std::find(panelNames.begin(), panelNames.end(), name) != panelNames.end() &&
        std::find(panels.begin(), panels.end(), name) == panels.end())
      panels.push_back(name);
    if (const Text* t = g.getComponent<Text>(); t && t->enabled() && !texts.contains(name))
      texts[name] = t->text();
    // A disabled button is still listed, with the value false, so a test can tell it from one that
    // is not there. A disabled text is skipped, which lets a later enabled text of the same name
    // take the entry.
    if (const Button* b = g.getComponent<Button>(); b && !buttons.contains(name)) {
      buttons[name] = b->enabled() && b->interactable;
      Json bound = Json::array();
      for (const SceneCall& c : b->onClick.calls()) bound.push_back(callText(c));
      calls[name] = std::move(bound);
    }
  }
  return {{"panels", std::move(panels)},
          {"texts", std::move(texts)},
          {"buttons", std::move(buttons)},
          {"calls", std::move(calls)}};
}

Json storeSection(const Engine& engine) {
  Json out = Json::object();
  const Store* store = engine.system<Store>();
  if (!store) return out;
  // The entries come sorted and unique: appending them directly skips the member search that
  // makes a keyed insert into an ordered object linear, and a big store's dump quadratic.
  auto& members = out.get_ref<Json::object_t&>();
  bool statusKey = false;  // a key of that name, set by hand, keeps its place
  for (StoreEntry& e : store->entries()) {
    // The key must be compared before the next line moves it into the output.
    statusKey = statusKey || e.key == "status";
    std::visit([&](auto& v) { members.emplace_back(std::move(e.key), Json(std::move(v))); }, e.value);
  }
  // Whether this run's progress is being saved ("saving", "read-only", "failing", ...): what
  // the player's notice says, for tests to check.
  if (!statusKey) members.emplace_back("status", Store::statusName(store->status()));
  return out;
}

Json eventsSection(const Engine& engine) {
  Json out = Json::array();
  if (const sdk::Analytics* analytics = engine.system<sdk::Analytics>())
    for (const sdk::Event& e : analytics->events())
      out.push_back({{"name", e.name}, {"params", sdk::toJson(e.params)}});
  return out;
}

Json adsSection(const Engine& engine) {
  const auto* ads = engine.system<sdk::LocalAdService>();
  // Null says that the local ad service is not running, which differs from a running service with
  // an empty record list.
  if (!ads) return Json();
  Json records = Json::array();
  for (const sdk::AdRecord& r : ads->records()) {
    // The record's name is stored under the key notification or call, so the key itself tells
    // which kind of record it is. The detail key is present only when there is something in it.
    Json j = {{"frame", r.frame}, {"time", r.time}, {r.notification ? "notification" : "call", r.name}, {"format", r.format},
              {"placement", r.placement}};
    if (!r.detail.empty()) j["detail"] = r.detail;
    records.push_back(std::move(j));
  }
  return {{"fill", sdk::adFillName(ads->fill())},
          {"latency", ads->latency()},
          {"initialized", ads->isInitialized()},
          {"fullScreen", ads->fullScreenShown()},
          {"banner", ads->bannerShown()},
          {"dropped", ads->recordsDropped()},
          {"records", std::move(records)}};
}

// Each function reads the engine when it is run, not when it is registered here, so the values are
// those of the moment of the dump. They hold a reference to the engine, which must outlive any use
// of these sections.
void addEngineSections(StateDump& dump, Engine& engine, std::vector<std::string> panelNames) {
  dump.addSection("frame", [&engine] { return Json(engine.time().frameCount); });
  dump.addSection("time", [&engine] { return Json(engine.time().time); });
  dump.addSection("scene", [&engine] {
    const SceneManager* scenes = engine.system<SceneManager>();
    return Json(scenes ? scenes->activeSceneName() : std::string());
  });
  // The screen the frames were laid out and seen on, in pixels: a run's results depend on it.
  dump.addSection("screen", [&engine] { return Json{{"width", engine.screenWidth()}, {"height", engine.screenHeight()}}; });
  // The panel names are moved into the function, which then owns them, so they stay valid after
  // this call returns.
  dump.addSection("ui", [&engine, panels = std::move(panelNames)] { return uiSection(engine, panels); });
  dump.addSection("store", [&engine] { return storeSection(engine); });
  dump.addSection("events", [&engine] { return eventsSection(engine); });
  dump.addSection("ads", [&engine] { return adsSection(engine); });
  dump.addSection("log", [] { return Json(log::errors()); });
}

}  // namespace pl::automation
