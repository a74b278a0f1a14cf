#pragma once
// The state dump's engine-level sections:
//   frame   frames run so far          time    scaled game time, seconds
//   scene   the active scene's name    log     warning and error lines, oldest first
//   screen  width and height of the screen the run plays on, in pixels
//   ui      panels: names of the shown panels; texts: each shown text by object name;
//           buttons: each shown button's interactable flag by object name; calls: what each
//           shown button calls, in order, as "Object.Method", "Object/Type.Method" where the
//           target's type is not its object's name, and "(3)" after a call's argument
//   store   every key of the progress store with its value
//   events  the analytics events sent so far, in order: name, and params in the game's order
//   ads     the local ad service: fill, latency, whether a full-screen ad or the banner is up,
//           and every call of the game and every notification back, in order (records)
// A name shared by several shown objects reports the first in scene order.
#include <string>
#include <vector>

#include "apps/automation/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene_call.h"

namespace pl::automation {

// One bound call as the ui section shows it ("GameManager.StartGame", "RateUsManager.RateUsStarClicked(3)").
std::string callText(const SceneCall& call);

// The game's panel objects, by name, that the ui section lists when shown.
std::vector<std::string> defaultPanelNames();

Json uiSection(const Engine& engine, const std::vector<std::string>& panelNames);
Json storeSection(const Engine& engine);
Json eventsSection(const Engine& engine);
Json adsSection(const Engine& engine);

// Registers every engine-level section, reading `engine` when a dump is built.
void addEngineSections(StateDump& dump, Engine& engine,
                       std::vector<std::string> panelNames = defaultPanelNames());

}  // namespace pl::automation
