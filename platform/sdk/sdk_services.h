#pragma once
// Installs the local SDK services into an engine and chooses where their events are written.
#include <filesystem>

#include "platform/app/app_services.h"
#include "platform/app/settings.h"
#include "platform/core/engine.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/local_ad_service.h"
#include "platform/sdk/main_loop_queue.h"
#include "platform/sdk/social.h"
#include "platform/sdk/wall_clock.h"

namespace pl::sdk {

// The installed services; each is also found with engine.system<T>().
struct SdkServices {
  MainLoopQueue& queue;
  Analytics& analytics;
  Social& social;
  Attribution& attribution;
  LocalAdService& ads;
  WallClock& clock;

  void writeEventsToFolder(const std::filesystem::path& folder);  // analytics.jsonl, social.jsonl, attribution.jsonl
  void writeEventsToFile(const std::filesystem::path& file);      // every service's events in one file
  void keepEventsInMemoryOnly();
  void flush();  // every event sent so far is in its file
};

// Adds the queue, the three event services, the ad service and the wall clock (latencies and
// the ad fill from settings). Events go where the
// [events] settings say: nowhere when write is off, else to events.file, else to files in
// events.folder or, when that is empty too, in the app's user data folder (memory only
// without app services).
SdkServices installSdkServices(Engine& engine, const Settings& settings, AppServices* app);

}  // namespace pl::sdk
