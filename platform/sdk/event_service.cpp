#include "platform/sdk/event_service.h"

namespace pl::sdk {

EventService::EventService(Engine& engine, const char* name) : engine_(engine), name_(name) {}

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
  if (events_.size() == kEventsKept) events_.pop_front();
  events_.push_back(Event{std::string(name), std::move(params), t.frameCount, t.unscaledTime});
  ++sent_;
  if (writer_) writer_->append(destination_, name_, events_.back());
}

}  // namespace pl::sdk
