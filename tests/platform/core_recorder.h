#pragma once
// A behaviour and a system that write every hook and phase they see into one shared list, so
// that a test reads the exact order of a frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pltest {

using Events = std::vector<std::string>;

class Recorder : public pl::Behaviour {
 public:
  Recorder(Events* events, std::string id) : events_(events), id_(std::move(id)) {}

  // Runs after the hook of that name has been recorded ("awake", "update", …).
  std::function<void(Recorder&, const std::string& hook)> action;
  int value = 0;  // a plain field, for clone tests

  void awake() override { hook("awake"); }
  void onEnable() override { hook("enable"); }
  void onDisable() override { hook("disable"); }
  void onDestroy() override { hook("destroy"); }
  void start() override { hook("start"); }
  void fixedUpdate() override { hook("fixed"); }
  void update() override { hook("update"); }
  void lateUpdate() override { hook("late"); }

  void note(const std::string& what) { events_->push_back(id_ + "." + what); }
  const std::string& id() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }

 private:
  void hook(const std::string& name) {
    note(name);
    if (action) action(*this, name);
  }
  Events* events_;
  std::string id_;
};

class PhaseRecorder final : public pl::EngineSystem {
 public:
  explicit PhaseRecorder(Events* events) : events_(events) {}
  std::function<void(const std::string& phase)> action;

  void simulate(float) override { phase("simulate"); }
  void deliverStepEvents() override { phase("stepEvents"); }
  void afterInput() override { phase("input"); }
  void afterUpdate(float) override { phase("tweens"); }
  void animate(float) override { phase("animate"); }
  void visibility() override { phase("visibility"); }
  void endOfFrame() override { phase("endOfFrame"); }

 private:
  void phase(const std::string& name) {
    events_->push_back("sys." + name);
    if (action) action(name);
  }
  Events* events_;
};

// Takes the events recorded so far, leaving the list empty.
inline Events take(Events& events) {
  Events out;
  out.swap(events);
  return out;
}

}  // namespace pltest
