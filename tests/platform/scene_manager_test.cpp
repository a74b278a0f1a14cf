// Scene loading: at the end of the frame, survivors kept, background loads held at 0.9.
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "tests/platform/core_recorder.h"

namespace {

using pltest::Events;
using pltest::PhaseRecorder;
using pltest::Recorder;
using pltest::take;

// Loads scenes through a scene manager on a real engine and checks the exact order in which old
// objects go and new ones wake. World registers the scenes and gathers hook events and load
// notices in one list; take() hands that list over and empties it, and the prefix filter here
// narrows it to one object. loadSceneImmediately switches during the call, while loadScene and
// loadSceneAsync only record a request, so those tests must run frames before they check the
// result.
Events only(const Events& all, const std::string& prefix) {
  Events out;
  for (auto& e : all)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

struct World {
  // Declared before engine so that it is destroyed after it: the engine's recorders hold a pointer
  // to this list.
  Events ev;
  pl::Engine engine;
  pl::SceneManager& scenes = engine.addSystem<pl::SceneManager>(engine);
  // Counts runs of the Level builder only, which shows whether a requested load really built its
  // scene.
  int builds = 0;

  World() {
    // "Level": a player with a hand, and a ground made after the player. The player's awake
    // looks the ground up, which works only if hooks wait for the whole scene.
    scenes.registerScene("Level", [this](pl::Engine& e) {
      ++builds;
      auto& player = e.createObject("Player");
      auto& rp = player.addComponent<Recorder>(&ev, "Player");
      // The recorder calls this for its hooks with the hook's name, so the action has to pick out
      // awake. The note lands in the event list right after "Player.awake".
      rp.action = [this](Recorder& r, const std::string& h) {
        if (h == "awake") r.note(engine.find("Ground") ? "sees ground" : "no ground");
      };
      e.createObject("Hand", &player.transform()).addComponent<Recorder>(&ev, "Hand");
      e.createObject("Ground").addComponent<Recorder>(&ev, "Ground");
    });
    scenes.registerScene("Menu", [this](pl::Engine& e) {
      e.createObject("MenuPanel").addComponent<Recorder>(&ev, "Menu");
    });
    scenes.addSceneLoadedListener([this](const std::string& name) { ev.push_back("loaded " + name); });
  }
};

TEST(SceneManager, ImmediateLoadBuildsTheWholeSceneBeforeItsHooksRun) {
  World w;
  w.scenes.loadSceneImmediately("Level");
  // Objects wake in creation order, and each gets awake and enable before the next one's turn.
  // Player still sees Ground, which comes last, because all three objects exist before the first
  // hook.
  EXPECT_EQ(take(w.ev), (Events{"Player.awake", "Player.sees ground", "Player.enable", "Hand.awake", "Hand.enable",
                                "Ground.awake", "Ground.enable", "loaded Level"}));
  EXPECT_EQ(w.scenes.activeSceneName(), "Level");
  EXPECT_EQ(w.engine.find("Player")->scene(), w.scenes.activeSceneId());
  // Start is held back until the first frame after the load, where it comes before the other
  // hooks. A frame of 0.02 s gives one fixed step here.
  w.engine.frame(0.02f);
  EXPECT_EQ(only(take(w.ev), "Player."), (Events{"Player.start", "Player.fixed", "Player.update", "Player.late"}));
}

TEST(SceneManager, ReloadAtTheEndOfTheFrameKeepsOnlySurvivors) {
  World w;
  // A survivor made before any scene, with a child added later at run time.
  auto& ads = w.engine.createObject("Ads");
  ads.addComponent<Recorder>(&w.ev, "Ads");
  // Marked before the child exists: the child added below must survive through its parent, not
  // through a mark of its own.
  w.engine.dontDestroyOnLoad(ads);
  w.scenes.loadSceneImmediately("Level");
  const int firstId = w.scenes.activeSceneId();
  auto& adsChild = w.engine.createObject("AdsChild", &ads.transform());
  w.engine.createObject("Spawned");  // made at run time: belongs to the scene
  // Uses up the start hooks, so the event lists checked below hold only the frame with the reload.
  w.engine.frame(0.02f);

  // Handles are used because they turn false when their object is destroyed, which a plain pointer
  // could not show.
  pl::Handle<pl::GameObject> oldPlayer(w.engine.find("Player")), oldHand(w.engine.find("Hand")),
      spawned(w.engine.find("Spawned")), hAds(&ads), hAdsChild(&adsChild);
  Recorder* player = oldPlayer->getComponent<Recorder>();
  bool stillThereAfterRequest = false;
  // Requests the reload from inside a hook, while the engine is still updating the very scene to
  // be replaced. The action belongs to the old recorder, so the rebuilt player does not ask for
  // another load.
  player->action = [&](Recorder&, const std::string& h) {
    if (h != "update") return;
    w.scenes.loadScene("Level");
    stillThereAfterRequest = oldPlayer && w.engine.find("Player") == oldPlayer.get();
  };
  take(w.ev);
  w.engine.frame(0.02f);

  EXPECT_TRUE(stillThereAfterRequest) << "a load waits for the end of the frame";
  Events frame = take(w.ev);
  // Player.late after the request shows that the old scene completes its frame. There is no
  // Player.start at the end, because the new player has only been woken.
  EXPECT_EQ(only(frame, "Player."), (Events{"Player.fixed", "Player.update", "Player.late", "Player.disable",
                                            "Player.destroy", "Player.awake", "Player.sees ground",
                                            "Player.enable"}))
      << "the old scene finishes its frame, then goes, then the new one is made";
  EXPECT_EQ(frame.back(), "loaded Level");
  EXPECT_EQ(only(frame, "Ads."), (Events{"Ads.fixed", "Ads.update", "Ads.late"})) << "a survivor is neither disabled nor rebuilt";

  EXPECT_FALSE(oldPlayer);
  EXPECT_FALSE(oldHand);
  EXPECT_FALSE(spawned);
  EXPECT_TRUE(hAds && hAdsChild) << "a survivor's children survive with it";
  EXPECT_EQ(w.builds, 2);
  // The id belongs to one load, not to the scene's name, so loading Level again gives a new one.
  EXPECT_NE(w.scenes.activeSceneId(), firstId);
  ASSERT_NE(w.engine.find("Player"), nullptr);
  EXPECT_NE(w.engine.find("Player"), oldPlayer.get());
  EXPECT_EQ(w.engine.find("Player")->scene(), w.scenes.activeSceneId());
  EXPECT_EQ(w.engine.objects().size(), 5u) << "Ads, AdsChild, and the new Player, Hand, Ground";

  w.engine.frame(0.02f);
  EXPECT_EQ(only(take(w.ev), "Player.").front(), "Player.start") << "the new scene starts on the next frame";
}

// A service made by a scene that keeps itself alive across loads, and the copies that later
// loads of that scene make destroy themselves.
class KeepAlive : public pl::Behaviour {
 public:
  // Static, so it outlasts each load and lets a later copy find the first instance.
  static inline KeepAlive* instance = nullptr;
  void awake() override {
    if (instance && instance != this) {
      // Returns before claiming the instance or marking itself to survive. The copy is removed in
      // a later frame, not inside this call.
      engine().destroy(gameObject());
      return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
  }
  void onDestroy() override {
    // A copy's onDestroy runs too, and without this check it would clear the pointer to the
    // survivor.
    if (instance == this) instance = nullptr;
  }
};

TEST(SceneManager, ObjectMarkedToSurviveDuringItsScenesBuildOutlivesTheScene) {
  World w;
  w.scenes.registerScene("WithService", [](pl::Engine& e) {
    // The mark is set in awake, while the scene is still loading, so it must take the object out
    // of a scene that is not yet finished.
    e.createObject("Service").addComponent<KeepAlive>();
    e.createObject("Pitch");
  });
  w.scenes.loadSceneImmediately("WithService");
  pl::Handle<KeepAlive> first(KeepAlive::instance);
  pl::Handle<pl::GameObject> pitch(w.engine.find("Pitch"));
  // Each reload wakes another copy, which then asks for its own destruction. One copy alone would
  // not show whether they pile up.
  for (int i = 0; i < 3; ++i) {
    w.scenes.loadScene("WithService");
    w.engine.frame(0.02f);
  }
  w.engine.frame(0.02f);  // the last copy's own destruction
  EXPECT_TRUE(first);
  EXPECT_EQ(KeepAlive::instance, first.get());
  EXPECT_FALSE(pitch);
  int services = 0;
  for (auto& o : w.engine.objects()) services += o->name() == "Service";
  EXPECT_EQ(services, 1);
  w.scenes.loadScene("Menu");
  w.engine.frame(0.02f);
  EXPECT_TRUE(first) << "and it outlives a load of another scene";
  EXPECT_EQ(w.engine.find("Pitch"), nullptr);
}

TEST(SceneManager, SwitchHappensAfterTheDestructionPhaseAndBeforeLaterSystems) {
  World w;
  // Systems take their turn in the order they were added, so this one's end-of-frame event comes
  // after the scene manager's work in the same phase.
  w.engine.addSystem<PhaseRecorder>(&w.ev);  // added after the scene manager
  w.scenes.loadSceneImmediately("Menu");
  w.engine.frame(0.02f);
  w.scenes.loadScene("Level");
  take(w.ev);
  w.engine.frame(0.02f);
  Events frame = take(w.ev);
  // Gives the position of the first matching event, so a smaller result means it happened earlier
  // in the frame.
  auto at = [&](const std::string& s) { return std::find(frame.begin(), frame.end(), s) - frame.begin(); };
  EXPECT_LT(at("sys.visibility"), at("Menu.disable"));
  EXPECT_LT(at("Menu.destroy"), at("Player.awake"));
  EXPECT_LT(at("loaded Level"), at("sys.endOfFrame"));
}

TEST(SceneManager, LaterRequestInTheSameFrameWins) {
  World w;
  w.scenes.loadSceneImmediately("Menu");
  w.scenes.loadScene("Level");
  w.scenes.loadScene("Menu");
  EXPECT_TRUE(w.scenes.switchPending());
  w.engine.frame(0.02f);
  // Level was replaced as the pending request before the frame ended, so its builder never ran.
  EXPECT_EQ(w.builds, 0);
  EXPECT_EQ(w.scenes.activeSceneName(), "Menu");
  EXPECT_FALSE(w.scenes.switchPending());
  // A second request left in a queue would show up in this extra frame.
  w.engine.frame(0.02f);
  EXPECT_EQ(w.engine.objects().size(), 1u) << "one switch, not two";
}

TEST(SceneManager, UnknownOrBrokenScenesAreReportedAndLeaveTheGameRunning) {
  World w;
  w.scenes.loadSceneImmediately("Menu");
  pl::log::clearLines();

  w.scenes.loadScene("Nope");
  EXPECT_TRUE(pl::log::has(pl::Err::SceneNotRegistered));
  // An unknown name is refused at the request, so no switch waits for the end of the frame.
  EXPECT_FALSE(w.scenes.switchPending());
  std::shared_ptr<pl::SceneLoad> load = w.scenes.loadSceneAsync("Nope");
  ASSERT_NE(load, nullptr) << "a loading screen can always read its load";
  w.scenes.loadSceneImmediately("Nope");
  // 20 frames of 0.1 s make 2 s, well past the default load time of 0.5 s, so a load that could
  // finish would have done so.
  for (int i = 0; i < 20; ++i) w.engine.frame(0.1f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(load->progress(), 0.0f);
  EXPECT_EQ(w.scenes.activeSceneName(), "Menu");
  EXPECT_NE(w.engine.find("MenuPanel"), nullptr);

  // Throws after making an object, to show what a half-built scene leaves behind: it still becomes
  // the active scene, and Half stays in it.
  w.scenes.registerScene("Broken", [](pl::Engine& e) {
    e.createObject("Half");
    throw std::runtime_error("missing level file");
  });
  w.scenes.registerScene("NoBuilder", nullptr);
  EXPECT_FALSE(w.scenes.hasScene("NoBuilder"));
  // A negative time is ignored and the default of 0.5 s stays in force.
  w.scenes.setBackgroundLoadSeconds(-1);
  EXPECT_EQ(w.scenes.backgroundLoadSeconds(), 0.5f);
  w.scenes.loadScene("Broken");
  w.engine.frame(0.02f);
  EXPECT_TRUE(pl::log::has(pl::Err::SceneBuildFailed));
  EXPECT_TRUE(pl::log::contains("missing level file")) << "the builder's own reason is passed on";
  EXPECT_EQ(w.scenes.activeSceneName(), "Broken");
  EXPECT_NE(w.engine.find("Half"), nullptr);
  // One more frame shows that the engine still runs with the half-built scene.
  w.engine.frame(0.02f);
}

// The start-up scene's loader: wait a frame, start the load held back, fill a bar for
// barSeconds, then allow activation once the load reports 0.9.
class Loader : public pl::Behaviour {
 public:
  float barSeconds = 6;
  // Shared, so the test can go on reading the load after the switch has destroyed this loader.
  std::shared_ptr<pl::SceneLoad> load;
  // Must be set before the load begins, since update writes through it without a check. The
  // builder does so before awake runs.
  std::vector<float>* trace = nullptr;  // the progress it reads every frame

  void awake() override { startSequence(Run()); }
  void update() override {
    if (load) trace->push_back(load->progress());
  }

 private:
  pl::Sequence Run() {
    co_await pl::wait(0);
    load = engine().system<pl::SceneManager>()->loadSceneAsync("Level");
    // Set before the next frame; otherwise a load shorter than the bar would switch scenes as soon
    // as it was ready.
    load->allowSceneActivation = false;
    co_await pl::wait(barSeconds);
    while (!load->isDone()) {
      // Progress stops at 0.9 while activation is held back, so waiting for isDone alone would
      // never end.
      if (load->progress() >= 0.9f) load->allowSceneActivation = true;
      co_await pl::nextFrame();
    }
  }
};

TEST(SceneManager, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  // The later of the two times decides. With a 2 s load and a 6 s bar, 60 frames after frame 1
  // gives frame 61; with a 10 s load, 100 frames give frame 101.
  struct Case {
    const char* name;
    float loadSeconds, barSeconds;
    uint64_t switchFrame;  // at 0.1 s a frame; the load starts in frame 1
  } cases[] = {
      {"quick load waits for the bar", 2, 6, 61},
      {"slow load: the bar waits for it", 10, 6, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.scenes.setBackgroundLoadSeconds(c.loadSeconds);
    // Zero means that Level has not loaded yet, and the frame loop below runs until this changes.
    uint64_t switchedAt = 0;
    w.scenes.addSceneLoadedListener([&](const std::string& name) {
      if (name == "Level") switchedAt = w.engine.time().frameCount;
    });
    std::shared_ptr<pl::SceneLoad> load;
    std::vector<float> progress;
    w.scenes.registerScene("Startup", [&](pl::Engine& e) {
      auto& loader = e.createObject("Loading").addComponent<Loader>();
      loader.barSeconds = c.barSeconds;
      loader.trace = &progress;
    });
    w.scenes.loadSceneImmediately("Startup");
    // The limit of 200 frames, or 20 s, ends the test if the switch never comes.
    for (int i = 0; i < 200 && !switchedAt; ++i) {
      // Copied before each frame, because the frame that switches scenes also destroys the loader
      // that holds it.
      if (auto* loader = w.engine.findObjectOfType<Loader>()) load = loader->load;
      w.engine.frame(0.1f);
    }
    EXPECT_EQ(switchedAt, c.switchFrame);
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(w.scenes.activeSceneName(), "Level");
    EXPECT_EQ(w.engine.find("Loading"), nullptr) << "the new scene replaced the start-up scene";

    // Progress climbs steadily to 0.9 over the load time and waits there.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_LE(*std::max_element(progress.begin(), progress.end()), 0.9f);
    // progress[i] is read in frame i + 2, (i + 1) * 0.1 s after the request.
    const size_t half = static_cast<size_t>(c.loadSeconds / 0.1f / 2 + 0.5f) - 1;
    EXPECT_NEAR(progress[half], 0.45f, 0.005f);
  }
}

TEST(SceneManager, BackgroundLoadRunsOnUnscaledTimeAndSwitchesAtOnceWhenAllowed) {
  World w;
  w.scenes.loadSceneImmediately("Menu");
  w.engine.time().timeScale = 0;  // a paused game still loads
  w.engine.frame(0.1f);
  std::shared_ptr<pl::SceneLoad> load = w.scenes.loadSceneAsync("Level");  // default 0.5 s
  EXPECT_EQ(load->sceneName(), "Level");
  EXPECT_TRUE(load->allowSceneActivation);
  EXPECT_EQ(load->progress(), 0.0f);
  int frames = 0;
  while (!load->isDone() && frames < 50) {
    w.engine.frame(0.1f);
    ++frames;
    // Until the load reports done, the old scene must still be the active one.
    if (!load->isDone()) {
      EXPECT_NE(w.scenes.activeSceneName(), "Level");
    }
  }
  // 0.5 s at 0.1 s a frame is 5 frames. The count shows that time scale 0 does not slow the load,
  // and that no extra frame passes between ready and switched.
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(w.scenes.activeSceneName(), "Level");
  EXPECT_EQ(load->progress(), 1.0f);
}

TEST(SceneManager, ListenersHearEachSwitchAndCanBeRemoved) {
  World w;
  Events heard;
  int id = w.scenes.addSceneLoadedListener([&](const std::string& n) {
    heard.push_back(n);
    // Adding a listener from inside one is safe; it hears the next switch.
    w.scenes.addSceneLoadedListener([&](const std::string& m) { heard.push_back("late " + m); });
  });
  w.scenes.loadSceneImmediately("Menu");
  // Removes only the outer listener; the one it added during the Menu load stays and hears Level.
  w.scenes.removeSceneLoadedListener(id);
  w.scenes.loadScene("Level");
  w.engine.frame(0.02f);
  // There is no "late Menu", since a listener added during a switch is not called for it, and no
  // plain "Level", since the first listener is gone.
  EXPECT_EQ(heard, (Events{"Menu", "late Level"}));
}

}  // namespace
