/*
 * Adds the main-loop queue, the event, ad and clock services to an engine and hands back
 * references to them, then picks where the events go. Each choice of a folder or a file makes one
 * new writer and gives it to all three event services. The settings are tried in a fixed order and
 * the first that applies wins.
 */
#include "platform/sdk/sdk_services.h"

#include <memory>

namespace pl::sdk {

void SdkServices::writeEventsToFolder(const std::filesystem::path& folder) {
  std::error_code ec;  // a folder that cannot be made shows as files that cannot be written
  std::filesystem::create_directories(folder, ec);
  auto writer = std::make_shared<EventWriter>();
  // The casts give the braced list a single element type, which the loop needs to compile.
  for (EventService* s : {static_cast<EventService*>(&analytics), static_cast<EventService*>(&social),
                          static_cast<EventService*>(&attribution)})
    s->writeEventsTo(writer, folder / (std::string(s->serviceName()) + ".jsonl"));
}

void SdkServices::writeEventsToFile(const std::filesystem::path& file) {
  // One writer takes the lines of all three, so a single queue orders them and a single thread
  // appends to the file and moves it at its size limit.
  auto writer = std::make_shared<EventWriter>();
  analytics.writeEventsTo(writer, file);
  social.writeEventsTo(writer, file);
  attribution.writeEventsTo(writer, file);
}

void SdkServices::keepEventsInMemoryOnly() {
  analytics.keepEventsInMemoryOnly();
  social.keepEventsInMemoryOnly();
  attribution.keepEventsInMemoryOnly();
}

void SdkServices::flush() {
  analytics.flush();
  social.flush();
  attribution.flush();
}

namespace {
// Any text but "nofill" and "fail", the empty one included, means Fill.
AdFill adFillFromSetting(const std::string& s) { return s == "nofill" ? AdFill::NoFill : s == "fail" ? AdFill::Fail : AdFill::Fill; }
}  // namespace

SdkServices installSdkServices(Engine& engine, const Settings& settings, AppServices* app) {
  // The queue comes first because three of the services below take a reference to it.
  auto& queue = engine.addSystem<MainLoopQueue>(engine);
  SdkServices s{queue, engine.addSystem<Analytics>(engine),
                engine.addSystem<Social>(engine, queue, settings.socialLatency),
                engine.addSystem<Attribution>(engine, queue, settings.attributionLatency, app),
                engine.addSystem<LocalAdService>(engine, queue, app, adFillFromSetting(settings.adFill), settings.adLatency),
                engine.addSystem<WallClock>(engine)};
  if (!settings.writeEventFiles)
    s.keepEventsInMemoryOnly();
  else if (!settings.eventsFile.empty())
    s.writeEventsToFile(settings.eventsFile);
  else if (!settings.eventsFolder.empty())
    s.writeEventsToFolder(settings.eventsFolder);
  else if (app)
    s.writeEventsToFolder(app->userDataDir());
  // The struct holds only references, so the copy must not outlive the engine's systems.
  return s;
}

}  // namespace pl::sdk
