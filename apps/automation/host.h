#pragma once
// What scripts reach beyond raw input: the pitch under the camera, buttons, the store, the
// network, ads, the wall clock, reloading, the bot. AutomationHost answers every call with
// "not available"; EngineHost does what the engine alone can; the game derives from
// EngineHost to add what only it knows (level coordinates, ads, retry, its bot).
#include <string>
#include <string_view>
#include <vector>

#include "apps/automation/json.h"

#include "apps/automation/script.h"
#include "platform/core/engine.h"

namespace pl::automation {

struct HostResult {
  enum class Kind {
    Ok,
    Failed,       // the game is not in a state the command needs (exit 1)
    Unavailable,  // this build cannot run the command (exit 2)
  };
  Kind kind = Kind::Ok;
  std::string message;

  static HostResult ok() { return {}; }
  static HostResult failed(std::string m) { return {Kind::Failed, std::move(m)}; }
  static HostResult unavailable(std::string m) { return {Kind::Unavailable, std::move(m)}; }
  bool isOk() const { return kind == Kind::Ok; }
};

// A player that drives the game's input itself (the game provides one).
class Bot {
 public:
  virtual ~Bot() = default;
  virtual void beforeFrame(Engine& engine) = 0;  // called before each frame it plays
  // What the bot did, for a person to read after the run; empty when it keeps no account.
  virtual std::string report() const { return {}; }
  // The same, level by level, for programs to read; null when it keeps no account.
  virtual Json record() const { return nullptr; }
  // Levels it is done with: won, or given up on (after which it plays no more).
  virtual int levelsFinished() const { return 0; }
  virtual bool gaveUp() const { return false; }
};

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;

  // The screen point (engine pixels) that shows pitch point (x, 0, z).
  virtual HostResult pitchToScreen(Vec2 pitchXZ, Vec2& screenPx);
  // The pitch point (x, z) under a named scene object.
  virtual HostResult pitchPointUnder(std::string_view objectName, Vec2& pitchXZ);
  virtual HostResult click(std::string_view path);
  virtual HostResult setNetwork(bool reachable);
  virtual HostResult setAds(const AdsCommand& command);
  virtual HostResult advanceClock(double seconds);
  virtual HostResult setStore(const SetStoreCommand& command);
  virtual HostResult reload();
  // One of the game's operations by name, with numeric arguments (the script's `call`).
  virtual HostResult call(std::string_view operation, const std::vector<double>& args);
  virtual Bot* bot() { return nullptr; }  // null when the build has none
};

class EngineHost : public AutomationHost {
 public:
  explicit EngineHost(Engine& engine) : engine_(engine) {}

  // Pitch coordinates are world x and z, seen through the main camera.
  HostResult pitchToScreen(Vec2 pitchXZ, Vec2& screenPx) override;
  HostResult pitchPointUnder(std::string_view objectName, Vec2& pitchXZ) override;
  // A slash path names an object and, in order, some of its ancestors ("ChestDialogue/2").
  HostResult click(std::string_view path) override;
  HostResult setNetwork(bool reachable) override;
  HostResult setAds(const AdsCommand& command) override;    // the local ad service's fill and latency
  HostResult advanceClock(double seconds) override;         // the wall clock of the ad pacing
  HostResult setStore(const SetStoreCommand& command) override;
  HostResult reload() override;  // loads the active scene again

  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

// Live objects matching a slash path: the last name is the object's, the earlier ones name
// its ancestors in order, not necessarily its direct parents.
void findByPath(const Engine& engine, std::string_view path, std::vector<GameObject*>& out);

}  // namespace pl::automation
