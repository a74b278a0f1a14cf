// The pause of a level in play (the HUD's button or the window losing focus) and the settings
// panel: what each stops, where each leads, and what the store keeps across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "audio/sound_manager.h"
#include "level/level_manager.h"
#include "level/stadium_manager.h"
#include "passing/player_manager.h"
#include "platform/app/app_services.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/pause_handler.h"
#include "session/settings_handler.h"
#include "shot/parabola_kick.h"
#include "tests/game/game_fixture.h"
#include "tests/game/passing_fixture.h"

namespace passline::testing {
namespace {

// Pauses a level that is really moving: passUnderWay() hands the ball a path directly, without a
// drawn line, so these tests don't depend on the path checks.
class Pause : public PassingFixture {
 protected:
  // The ball under way along a straight path up the pitch.
  void passUnderWay() {
    const pl::Vec3 b = ball().transform().position();
    // Thirty points 0.1 apart lead 3 units up the pitch, so the ball still has way to go after the
    // 10 frames run here. The points are appended, so a second call in one test would add to the
    // first path.
    for (int i = 1; i <= 30; ++i) points.push_back(pl::Vec3(b.x, 0.025f, b.z + i * 0.1f));
    players().BallMove(points, 0);
    frames(10);
  }
  std::vector<pl::Vec3> points;  // outlives the travel that reads it
};

// Takes the clock and the ball's place right after the pause, then compares them after 60 more
// frames. The comparison is exact because frames at time scale 0 must add nothing at all, not
// merely little.
TEST_F(Pause, StopsTheMatchClockAndTheBallAndResumeGoesOn) {
  play();
  passUnderWay();
  click("PauseBtn");
  EXPECT_TRUE(shown("PauseDialogue"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  const float clock = pl::service<GameManager>()->timeT;
  const pl::Vec3 at = ball().transform().position();
  frames(60);
  EXPECT_EQ(pl::service<GameManager>()->timeT, clock);
  EXPECT_EQ(ball().transform().position(), at);
  // The pause is not a game state of its own: the state stays at play while the dialogue and the
  // time scale do the stopping.
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());

  click("ResumeBtn");
  EXPECT_FALSE(shown("PauseDialogue"));
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  frames(10);
  EXPECT_GT(pl::service<GameManager>()->timeT, clock);
  EXPECT_GT(ball().transform().position().z, at.z);
}

TEST_F(Pause, FocusLossPausesOnlyALevelInPlay) {
  // At the main menu there is nothing to pause.
  play();
  // Sets the state by hand in the same running scene, so that the state alone makes the difference
  // between the two focus losses.
  pl::service<GameManager>()->gamestate = GameState::MainMenu;
  engine->applicationPause(true);
  EXPECT_FALSE(shown("PauseDialogue"));
  engine->applicationPause(false);

  pl::service<GameManager>()->gamestate = GameState::GamePlay;
  engine->applicationPause(true);
  EXPECT_TRUE(shown("PauseDialogue"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  // Coming back leaves the game paused until the player resumes.
  engine->applicationPause(false);
  EXPECT_TRUE(pl::service<PauseHandler>()->Paused);
}

// Each button gets a fresh level, and what it leaves behind is read in two moments: the retry mark
// straight after the click, then the reloaded scene three frames later. The order matters because
// the reloaded level clears the mark.
TEST_F(Pause, RestartIsARetryAndHomeReportsTheAttemptAsLeftNeitherLostNorRetried) {
  struct Case {
    const char* button;
    bool retried;
    const char* result;
  };
  for (const Case c : {Case{"RestartBtn", true, "restart"}, Case{"HomeBtn", false, "quit"}}) {
    SCOPED_TRACE(c.button);
    play();
    // Zeroed first, so that a 1 found after the click can come from the button alone.
    store().setInt("RetryStatus", 0);
    click("PauseBtn");
    const size_t sent = events().size();
    click(c.button);
    // The mark a retry leaves for the reloaded level, which reads and clears it at its start.
    EXPECT_EQ(store().getInt("RetryStatus", 0), c.retried ? 1 : 0);
    frames(3);
    // The time scale belongs to the engine, not the scene, so the pause's 0 would carry over into
    // the reloaded level if leaving did not restore it.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(pl::service<GameManager>()->IsMainMenuState());
    EXPECT_FALSE(shown("PauseDialogue"));
    // The attempt given up is reported before the next one starts.
    std::vector<std::string> sequence;
    // Looks at the events sent since the click. Comparing the whole list also catches an extra
    // event, such as a second finish or a loss reported beside the quit.
    for (size_t i = sent; i < events().size(); ++i)
      sequence.push_back(events()[i].name == "level_finish" ? "level_finish " + param(events()[i], "result")
                                                            : events()[i].name);
    EXPECT_EQ(sequence, (std::vector<std::string>{std::string("level_finish ") + c.result, "level_start"}));
  }
}

// Keeps the store in a real file, so that a test can drop the engine, boot again and find what the
// first run saved. The process id in the file's name keeps test processes running side by side out
// of each other's store.
class Settings : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    // Removing a file that does not exist just returns false, so a test that keeps its store
    // elsewhere gets through here too.
    std::filesystem::remove(file);
  }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("passline-settings-" + std::to_string(::getpid()) + ".db");
};

TEST_F(Settings, ThePanelIsTheSettingStateAndTheSoundSwitchSurvivesARestart) {
  writeLevels(2);
  // Set before boot(), and kept for the second one, so that both runs open the same store.
  storeFile = file.string();
  boot();
  frames(2);
  click("SettingsBtn");
  EXPECT_TRUE(shown("SettingsDialogue"));
  EXPECT_EQ(pl::service<GameManager>()->gamestate, GameState::Setting);
  click("SoundBtn");
  EXPECT_FALSE(pl::service<SoundManager>()->SoundOn);
  EXPECT_EQ(pl::service<SettingsHandler>()->SoundStateText->text(), "OFF");
  // A cue played now is silent.
  pl::AudioSource& source = engine->createObject("Source").addComponent<pl::AudioSource>();
  // The source is made after the switch was turned off, so the silence has to come from playing
  // the cue and not from muting sources that existed at the time.
  pl::service<SoundManager>()->PlayCoinSound(&source);
  EXPECT_EQ(source.volume(), 0.0f);
  click("SettingsCloseBtn");
  EXPECT_TRUE(pl::service<GameManager>()->IsMainMenuState());

  // Destroying the engine and booting anew stands for a restart of the app. Services and objects
  // fetched earlier are gone with it and have to be looked up again.
  engine.reset();
  boot();
  frames(2);
  EXPECT_FALSE(pl::service<SoundManager>()->SoundOn);
  EXPECT_EQ(pl::service<SettingsHandler>()->SoundStateText->text(), "OFF");
  click("SettingsBtn");
  click("SoundBtn");
  EXPECT_TRUE(pl::service<SoundManager>()->SoundOn);
  // The fallback of -1 tells a key that was not stored from a stored 0 or 1.
  EXPECT_EQ(store().getInt("SettingSound", -1), 1);
}

TEST_F(Settings, MenusAndPlayHaveTheirOwnMusicUnderTheMusicSwitchAndPlayHasTheCrowd) {
  writeLevels(2);
  storeFile = file.string();
  boot();
  frames(2);
  // This reference serves until the scene is loaded anew below; after that the manager is looked
  // up on each use.
  SoundManager& sounds = *pl::service<SoundManager>();
  // A track that runs on at volume 0 counts as not heard, so the check holds whether a switch
  // stops the source or mutes it.
  const auto heard = [](const pl::Handle<pl::AudioSource>& s) { return s->isPlaying() && s->volume() > 0; };
  EXPECT_EQ(sounds.MusicSource->clip(), sounds.MenuMusic);
  EXPECT_TRUE(heard(sounds.MusicSource));
  EXPECT_FALSE(heard(sounds.CrowdSource)) << "no crowd on the menu";
  click("PlayBtn");
  frames(2);
  EXPECT_EQ(sounds.MusicSource->clip(), sounds.PlayMusic);
  EXPECT_TRUE(heard(sounds.CrowdSource));
  EXPECT_EQ(sounds.CrowdSource->clip(), sounds.CrowdBedSound);
  const double t = sounds.MusicSource->time();
  frames(30);
  EXPECT_GT(sounds.MusicSource->time(), t) << "a playing track goes on, not restarted every frame";

  // The switch: silent at once, stored, and still off after a restart; the sound switch apart.
  engine->system<pl::SceneManager>()->loadSceneImmediately(kGamePlayScene);
  frames(2);
  click("SettingsBtn");
  click("MusicBtn");
  frames(1);
  EXPECT_EQ(pl::service<SettingsHandler>()->MusicStateText->text(), "OFF");
  EXPECT_FALSE(heard(pl::service<SoundManager>()->MusicSource));
  EXPECT_TRUE(pl::service<SoundManager>()->SoundOn);
  EXPECT_EQ(store().getInt("SettingMusic", -1), 0);
  engine.reset();
  boot();
  frames(2);
  EXPECT_FALSE(heard(pl::service<SoundManager>()->MusicSource));
  EXPECT_EQ(pl::service<SettingsHandler>()->MusicStateText->text(), "OFF");
}

// The setting has three conditions: not stored, which follows the device, and a stored 0 or 1,
// which beats it. The test goes through them in that order, with a restart after the first choice.
TEST_F(Settings, ReducedMotionFollowsTheDeviceUntilThePlayerChoosesAndTheChoiceIsKept) {
  writeLevels(2);
  storeFile = file.string();
  boot();
  frames(2);
  EXPECT_FALSE(pl::service<GameKeys>()->ReducedMotion()) << "full motion where the device asks nothing";
  engine->system<pl::AppServices>()->setSystemReducedMotion(true);
  EXPECT_TRUE(pl::service<GameKeys>()->ReducedMotion());
  click("SettingsBtn");
  EXPECT_EQ(pl::service<SettingsHandler>()->MotionStateText->text(), "ON");
  EXPECT_EQ(store().getInt("SettingReducedMotion", -1), -1) << "following the device writes nothing";
  // The press turns over what the panel shows, here the device's ON, so the first choice stored is
  // OFF.
  click("MotionBtn");
  EXPECT_EQ(pl::service<SettingsHandler>()->MotionStateText->text(), "OFF");
  EXPECT_FALSE(pl::service<GameKeys>()->ReducedMotion());

  // After a restart the player's choice still beats the device's; then on again, stored.
  engine.reset();
  boot();
  frames(2);
  engine->system<pl::AppServices>()->setSystemReducedMotion(true);
  EXPECT_FALSE(pl::service<GameKeys>()->ReducedMotion());
  click("SettingsBtn");
  EXPECT_EQ(pl::service<SettingsHandler>()->MotionStateText->text(), "OFF");
  click("MotionBtn");
  EXPECT_EQ(store().getInt("SettingReducedMotion", -1), 1);
  // The opposite case to the one after the restart: now the device asks for full motion and the
  // stored 1 must win.
  engine->system<pl::AppServices>()->setSystemReducedMotion(false);
  EXPECT_TRUE(pl::service<GameKeys>()->ReducedMotion());
}

// A plain boot must leave the settings out of the store, and a missing sound key has to read as
// on.
TEST_F(Settings, AreNotFirstRunKeys) {
  bootLevel();
  EXPECT_EQ(store().getInt("SettingSound", -1), -1);
  EXPECT_TRUE(pl::service<GameKeys>()->GetSoundOn());
}

}  // namespace
}  // namespace passline::testing

namespace passline::testing {
namespace {

class ResultCards : public GameFixture {};

TEST_F(ResultCards, AWonLevelIsStampedGoalUntilItsCardAndALostOneIsNot) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    bootLevel();
    pl::service<GameManager>()->StartGame();
    if (won) pl::service<GameManager>()->LevelComplete(2);
    else pl::service<GameManager>()->GameOver(1, LossCause::Hurdle);
    frames(2);
    EXPECT_EQ(shown("GoalStampText"), won);
    seconds(2.2f);
    EXPECT_TRUE(shown(won ? "LevelComplete" : "GameOver"));
    EXPECT_FALSE(shown("GoalStampText")) << "the card takes over";
  }
}

TEST_F(ResultCards, AnEndedLevelHidesTheTutorialAndLightsAStarMoreForAFirstTry) {
  for (int retried : {0, 1}) {
    SCOPED_TRACE(retried);
    writeLevels(2);
    boot();
    // The level reads and clears this mark at its start, so it is written first and the scene is
    // then loaded a second time to pick it up.
    store().setInt("RetryStatus", retried);
    engine->system<pl::SceneManager>()->loadSceneImmediately(kGamePlayScene);
    frames(2);
    pl::service<GameManager>()->StartGame();
    seconds(1.2f);  // the tutorial check
    EXPECT_TRUE(shown("TutorialHint"));
    pl::service<GameManager>()->LevelComplete(0);
    frames(3);
    EXPECT_FALSE(shown("TutorialHint"));
    // A star counts as lit by the red of its colour, above 0.9. The same win is expected to light
    // 2 stars with the mark at 0 and 1 star with it at 1, so the difference is the first-try star.
    int lit = 0;
    for (const char* star : {"Star1Image", "Star2Image", "Star3Image"})
      if (engine->find(star)->getComponent<pl::Image>()->color.x > 0.9f) ++lit;
    EXPECT_EQ(lit, retried ? 1 : 2);
  }
}

}  // namespace
}  // namespace passline::testing

namespace passline::testing {
namespace {

class BonusLook : public GameFixture {};

TEST_F(BonusLook, ABonusLevelHasItsBannerAndAGoldenPitch) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus);
    writeLevels(1, {bonus});
    boot();
    frames(2);
    EXPECT_EQ(shown("BonusBanner"), bonus);
    std::vector<pl::MeshRenderer*> renderers;
    pl::service<StadiumManager>()->PlayAreaTemplate->gameObject().getComponentsInChildren(renderers, true);
    const auto pitch = std::find_if(renderers.begin(), renderers.end(),
                                    [](pl::MeshRenderer* r) { return r->material && r->material->name == "Pitch"; });
    // Stops here when no renderer has the pitch material, because the next check dereferences the
    // iterator.
    ASSERT_NE(pitch, renderers.end());
    // Golden: more red in the grass than a plain level's.
    EXPECT_EQ((*pitch)->material->color.x > 0.5f, bonus);
  }
}

}  // namespace
}  // namespace passline::testing
