#pragma once
// What the local SDK services share: every event is kept in memory, in order, for the state
// dump and tests, and can also be appended to a JSON Lines file by an EventWriter.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/event.h"
#include "platform/sdk/event_writer.h"

namespace pl::sdk {

class EventService : public EngineSystem {
 public:
  ~EventService() override = default;
  EventService(const EventService&) = delete;
  EventService& operator=(const EventService&) = delete;

  const char* serviceName() const { return name_; }     // "analytics", "social", "attribution"
  const std::vector<Event>& events() const { return events_; }  // everything sent, oldest first

  // Also appends every later event to file, through a writer that services may share (one
  // writer keeps one order when several services write to one file).
  void writeEventsTo(std::shared_ptr<EventWriter> writer, const std::filesystem::path& file);
  void keepEventsInMemoryOnly();
  void flush();  // every event sent so far is in the file

 protected:
  EventService(Engine& engine, const char* name);
  void record(std::string_view name, Params params);
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
  const char* name_;
  std::vector<Event> events_;
  std::shared_ptr<EventWriter> writer_;
  int destination_ = -1;
};

}  // namespace pl::sdk
