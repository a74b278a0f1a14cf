#include "platform/sdk/event_service.h"

#include <algorithm>

namespace pl::sdk {

EventService::EventService(Engine& engine, const char* name) : engine_(engine), name_(name) {
  events_.reserve(kEventsKept);
}

void EventService::writeEventsTo(std::shared_ptr<EventWriter> writer, const std::filesystem::path& file) {
  writer_ = std::move(writer);
  destination_ = writer_ ? writer_->destination(file) : -1;
}

void EventService::keepEventsInMemoryOnly() {
  writer_.reset();
  destination_ = -1;
}

void EventService::flush() {
  if (writer_) writer_->flush();
}

void EventService::record(std::string_view name, Params params) {
  const Time& t = engine_.time();
  if (events_.size() < kEventsKept) {
    events_.push_back(Event{std::string(name), std::move(params), t.frameCount, t.unscaledTime});
  } else {
    // Full: the oldest leaves, and its place at the end, name buffer and all, takes the new one.
    // Events come a few a level, so shifting the list is cheap.
    std::rotate(events_.begin(), events_.begin() + 1, events_.end());
    Event& e = events_.back();
    e.name.assign(name.data(), name.size());
    e.params = std::move(params);
    e.frame = t.frameCount;
    e.time = t.unscaledTime;
  }
  ++sent_;
  if (writer_) writer_->append(destination_, name_, events_.back());
}

}  // namespace pl::sdk
