#pragma once
// What the local SDK services share: the latest events are kept in memory, in order, for the
// state dump and tests, and every event can also be appended to a JSON Lines file by an
// EventWriter. Memory holds a bounded number, so a run of many thousand levels stays flat;
// the file, when there is one, holds them all. The room for the events kept is taken when the
// service starts: an event sent in play (a tutorial step) is kept without allocating.
#include <filesystem>
#include <cstddef>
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
  static constexpr std::size_t kEventsKept = 512;  // in memory; older ones only in the events file
  const std::vector<Event>& events() const { return events_; }  // the latest sent, oldest first
  uint64_t sentCount() const { return sent_; }                // every event sent, kept or not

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
  uint64_t sent_ = 0;
  std::shared_ptr<EventWriter> writer_;
  int destination_ = -1;
};

}  // namespace pl::sdk
