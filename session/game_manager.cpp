/*
 * Runs a level from the start press to one of its two ends, and carries out the player's choice on
 * the end screens. An end comes in two halves: GameOver or LevelComplete changes the state at
 * once, then a sequence waits out the delay and shows the panel, and for a win pays out. The state
 * is the gate between them, so an end counts only while it is GamePlay. Retrying, going on and
 * leaving all reload the GamePlay scene, so what must outlast the level is written through
 * GameKeys or the wallet first. Writes that belong together sit under one SaveStep. Most services
 * are looked up at each use and skipped when absent.
 */
#include "session/game_manager.h"

#include <stdexcept>

#include "audio/sound_manager.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/scene_call.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "session/game_constraints.h"
#include "session/game_keys.h"
#include "session/match_parties.h"
#include "session/save_step.h"
#include "session/session_errors.h"
#include "session/tutorial_handler.h"
#include "session/ui_manager.h"

namespace passline {

namespace {

// Null when no PlayersInPlay is provided; the callers hand the result to the sound manager as it
// is.
pl::AudioSource* carrierSource() {
  PlayersInPlay* players = pl::service<PlayersInPlay>();
  return players ? players->carrierSound() : nullptr;
}

// Takes the event as a member pointer, so each end or choice shares one null check. The level
// number is read at the moment of the call, so a report about the level just played has to go out
// before NextBtn raises it.
void report(void (LevelReports::*event)(int)) {
  if (pl::service<LevelReports>() && pl::service<GameKeys>())
    (pl::service<LevelReports>()->*event)(pl::service<GameKeys>()->GetLevelNumber());
}

void setShown(const pl::Handle<pl::GameObject>& panel, bool on) {
  if (panel) panel->setActive(on);
}

}  // namespace

void GameManager::awake() {
  services().provide(*this);
  // The balance before this level's winnings, kept as the figure the level-complete count-up
  // starts from. It is 0 if GameKeys is not provided by the time this runs.
  startingCoins = service<GameKeys>() ? service<GameKeys>()->GetCoins() : 0;
}

// The pending flag is tested here because OpenChestIfDue alone would also spend keys on a new
// chest, and this call is only for one already owed.
void GameManager::start() {
  // A chest the last run left up is offered again first thing.
  if (service<GameKeys>() && service<GameKeys>()->GetChestPending()) OpenChestIfDue();
}

void GameManager::onDestroy() {
  services().withdraw(*this);
}

// The clock runs from StartGame until the delayed half of an end stops it, so timeT includes the
// wait before the panel.
void GameManager::update() {
  if (CalculateTime) timeT += engine().time().deltaTime();
}

void GameManager::Vibrate(int milliseconds) {
  if (pl::AppServices* app = engine().system<pl::AppServices>()) app->vibrate(milliseconds);
}

void GameManager::StartGame() {
  // Without this state GameOver and LevelComplete both return at once, and the level could not
  // end.
  gamestate = GameState::GamePlay;
  if (UI) {
    setShown(UI->MainMenuDialogue, false);
    setShown(UI->GamePlayDialogue, true);
  }
  CalculateTime = true;
}

// --- the two ends of a level ---------------------------------------------------------------

void GameManager::GameOver(float delay, LossCause cause) {
  // The first end wins. A goal or a second loss arriving during the delay finds the state changed
  // and is ignored, so lossCause keeps the cause of the first.
  if (gamestate != GameState::GamePlay) return;
  gamestate = GameState::GameOver;
  lossCause = cause;
  Vibrate(tuning.lossVibration);
  // A near miss is no news once the ball is lost.
  if (UI && UI->GamePlayNearMissText) UI->GamePlayNearMissText->gameObject().setActive(false);
  stopSequence(GameOverCor);
  GameOverCor = startSequence(DelayGameOver(delay));
  if (service<SoundManager>()) service<SoundManager>()->PlayCrowdDisappointment(carrierSource());
  if (service<LevelInPlay>()) service<LevelInPlay>()->followBallWithCamera();
}

pl::Sequence GameManager::DelayGameOver(float delay) {
  co_await pl::wait(delay);
  // The state may have been changed during the wait. If it is now the menu, skin selection or a
  // completed level, this loss is dropped without panel or report.
  if (gamestate != GameState::GamePlay && gamestate != GameState::GameOver) co_return;
  gamestate = GameState::GameOver;
  CalculateTime = false;
  if (UI) setShown(UI->GameOver, true);
  report(&LevelReports::GameOver);
  if (service<AdRequests>()) service<AdRequests>()->HideBanner();
}

// The mirror of GameOver. Nothing is paid or saved here; that waits for DelayLevelComplete.
void GameManager::LevelComplete(float delay) {
  if (gamestate != GameState::GamePlay) return;
  gamestate = GameState::LevelComplete;
  stopSequence(LevelCompleteCor);
  LevelCompleteCor = startSequence(DelayLevelComplete(delay));
  Vibrate(tuning.goalVibration);
  if (service<SoundManager>()) service<SoundManager>()->PlayCrowdApplauseSound(carrierSource());
}

pl::Sequence GameManager::DelayLevelComplete(float delay) {
  co_await pl::wait(delay);
  if (gamestate != GameState::GamePlay && gamestate != GameState::LevelComplete) co_return;
  CalculateTime = false;
  gamestate = GameState::LevelComplete;
  // Taken after the wait, with no co_await below it, so the step covers the writes that follow and
  // is not held across frames.
  const SaveStep step(engine());  // the win count, the key and the coins together
  GameKeys* keys = service<GameKeys>();
  if (keys) keys->SetLevelWinCount(pl::addSaturating(keys->GetLevelWinCount(), 1));
  if (UI) setShown(UI->LevelComplete, true);
  if (Wallet* wallet = service<Wallet>()) {
    wallet->AddKey();  // a won level earns a chest key
    wallet->SaveCoins();
    // Both counters run from an old figure to a new one. With 100 coins at awake and 125 in the
    // wallet now, the balance counts from 100 to 125, while the card's own text counts from 0 to
    // the level's coins.
    wallet->UpdateUIAnimation(static_cast<float>(startingCoins), static_cast<float>(wallet->coins()), tuning.countUpSpeed, 1);
    wallet->UpdateUIAnimation(0, static_cast<float>(wallet->levelCoins()), UI ? UI->LevelCompleteCointText.get() : nullptr,
                              tuning.countUpSpeed, 2);
    wallet->SaveCoins();
  }
  report(&LevelReports::LevelComplete);
  if (service<AdRequests>()) service<AdRequests>()->HideBanner();
  if (PlayersInPlay* players = service<PlayersInPlay>()) players->settleForLevelEnd();
  LevelInPlay* levels = service<LevelInPlay>();
  // Only a bonus level asks for a rating. The prompt goes up before the chest check is started,
  // because that check waits for as long as the prompt is showing.
  if (levels && levels->currentLevelIsBonus() && service<RateUsPrompt>()) service<RateUsPrompt>()->ShowRateUsDialogue();
  // A win clears the mark that the retry paths set to 1.
  if (keys) keys->SetRetryStatus(0);
  // Once the panel has counted its coins, three keys open a chest.
  CheckForChest(tuning.chestCheckSeconds);
}

// --- retry ---------------------------------------------------------------------------------

void GameManager::loadGamePlay() { engine().system<pl::SceneManager>()->loadScene("GamePlay"); }

void GameManager::RetryBtn(float delay) {
  stopSequence(RetryBtnCor);
  RetryBtnCor = startSequence(DelayRetry(delay));
}

pl::Sequence GameManager::DelayRetry(float delay) {
  co_await pl::wait(delay);
  // Reported here, once the reload is certain: a retry asked for again while it waits (the
  // ad routing after an interstitial) replaces this sequence and reports once.
  if (service<GameKeys>()) service<GameKeys>()->SetRetryStatus(1);
  report(&LevelReports::Retry);
  loadGamePlay();
}

// The same mark, report and reload as DelayRetry, but at once and without a sequence.
void GameManager::RetryGameplay() {
  if (service<GameKeys>()) service<GameKeys>()->SetRetryStatus(1);
  report(&LevelReports::Retry);
  loadGamePlay();
}

void GameManager::LeaveToMainMenu() {
  // Neither lost nor retried: no retry mark, and the report says the player left.
  report(&LevelReports::Quit);
  loadGamePlay();
}

// A missing AppServices counts as offline, so retry and next go straight on without an ad.
static bool networkReachable(pl::Engine& e) {
  pl::AppServices* app = e.system<pl::AppServices>();
  return app && app->networkReachable();
}

void GameManager::RetryWithInterstitial() {
  // The first press latches StopRetry and nothing in this class clears it, so repeated presses
  // cannot ask for a second ad or reload.
  if (StopRetry) return;
  StopRetry = true;
  if (AdRouting* router = service<AdRouting>(); router && networkReachable(engine())) {
    // The direction is set before the ad is asked for, so the router knows where to go on to
    // afterwards. When Showinterstitial returns true the retry is left to it; otherwise control
    // falls through to RetryBtn(0).
    router->SetDirectionToRetry();
    if (service<AdRequests>()) service<AdRequests>()->setPlacement("ad_on_retry");
    if (router->Showinterstitial("ad_on_retry")) return;
  }
  RetryBtn(0);
}

// --- next level ------------------------------------------------------------------------------

void GameManager::NextBtnWithInterstitial() {
  if (StopNext) return;
  StopNext = true;
  if (AdRouting* router = service<AdRouting>(); router && networkReachable(engine())) {
    router->SetDirectionToNextLevel();
    // skipinterstitial is set once the double-coin video has been rewarded, so that player goes on
    // without a second ad.
    if (!skipinterstitial) {
      if (service<AdRequests>()) service<AdRequests>()->setPlacement("ad_on_nextlevel_button");
      if (router->Showinterstitial("ad_on_nextlevel_button")) return;
    }
  }
  NextBtn();
}

// Both checks throw before anything is written, so a missing service or an empty catalogue leaves
// the saved level as it was and ends in the log.
void GameManager::NextBtn() {
  try {
    GameKeys* keys = service<GameKeys>();
    LevelInPlay* levels = service<LevelInPlay>();
    if (!keys) throw std::runtime_error("the progress keys are missing");
    if (!levels || levels->levelTemplateCount() == 0) throw std::runtime_error("the level catalogue is missing or empty");
    const int n = levels->levelTemplateCount();
    const SaveStep step(engine());  // "Level", "LevelIndex" and a new order together
    keys->SetLevelNumber(pl::addSaturating(keys->GetLevelNumber(), 1));
    int index = pl::addSaturating(keys->GetLevelIndexNumber(), 1);
    // The index counts from 1 to n. With n = 20, a saved 19 becomes 20 and plays the last entry,
    // while 20 becomes 21, which reshuffles and starts again at 1. The level number shown to the
    // player keeps rising across passes.
    if (index > n) {
      // A pass through the catalogue is over: the next one plays every level once more, in
      // a new order.
      levels->LevelsArrayReshuffle();
      index = 1;
    }
    keys->SetLevelIndexNumber(index);
    loadGamePlay();
  } catch (const std::exception& e) {
    pl::log::error(err::NextLevelFailed, "{}", e.what());
  }
}

// --- rewarded videos --------------------------------------------------------------------------

void GameManager::ShowRewardedVideoSkipLevelGameOver() {
  // The reward is named before the video is shown, since both rewarded videos go through the same
  // router and it must know which one to grant.
  if (service<AdRouting>()) service<AdRouting>()->setReward(GameConstraints::RewardedVideoSkipLevel);
  if (service<AdRequests>()) service<AdRequests>()->setPlacement("ad_on_skip_level");
  if (service<AdRouting>()) service<AdRouting>()->ShowRewardedVideo("ad_on_skip_level");
}

void GameManager::ShowRewardedVideoDoubleCoinLevelComplete() {
  if (service<AdRouting>()) service<AdRouting>()->setReward(GameConstraints::RewardedVideoDoubleCoinLevelComplete);
  if (service<AdRequests>()) service<AdRequests>()->setPlacement("ad_on_double_coins");
  if (service<AdRouting>()) service<AdRouting>()->ShowRewardedVideo("ad_on_double_coins");
}

// A skipped level goes directly to NextBtn: no interstitial, and no win count, chest key or coins.
void GameManager::SkipLevelLevelCompleteDoubleCoinBtnRewardedVideoCompelete() {
  NextBtn();
  if (UI && UI->GameOverSkipLevelBtn) UI->GameOverSkipLevelBtn->gameObject().setActive(false);
}

void GameManager::DoubleCoinLevelCompleteRewardedVideoComplete() {
  Wallet* wallet = service<Wallet>();
  if (!wallet) return;
  const SaveStep step(engine());
  // Both figures are read before AddToCoins, as the count-ups start from them. With 125 coins of
  // which 25 came from this level, 25 more are added and the balance counter starts at 125.
  int before = wallet->coins();
  int current = wallet->levelCoins();
  wallet->AddToCoins(current);
  wallet->SaveCoins();
  wallet->UpdateUIAnimation(static_cast<float>(before), static_cast<float>(wallet->coins()), tuning.countUpSpeed, 1);
  wallet->UpdateUIAnimation(static_cast<float>(current), static_cast<float>(wallet->levelCoins()),
                            UI ? UI->LevelCompleteCointText.get() : nullptr, tuning.countUpSpeed, 2);
  // Hiding the button keeps the same level's coins from being doubled again.
  if (UI && UI->LevelCompleteDoubleCoinBtn) UI->LevelCompleteDoubleCoinBtn->gameObject().setActive(false);
  skipinterstitial = true;
  if (service<GemBurst>()) service<GemBurst>()->burstGems();
}

// --- tutorial hints -----------------------------------------------------------------------------

void GameManager::checkTutorial(float delay) {
  stopSequence(checkTutorialCor);
  checkTutorialCor = startSequence(DelayCheckTutorial(delay));
}

pl::Sequence GameManager::DelayCheckTutorial(float delay) {
  co_await pl::wait(delay);
  // Sets the dialogue either way: shown while the tutorial flag is 0, hidden otherwise.
  if (UI && service<GameKeys>()) setShown(UI->TutorialDialgue, service<GameKeys>()->GetTutorial() == 0);
}

void GameManager::checkTutorialSpring(float delay) {
  stopSequence(checkTutorialSpringCor);
  checkTutorialSpringCor = startSequence(DelayCheckTutorialSpring(delay));
}

// Uses the same dialogue as DelayCheckTutorial but reads the spring flag, so if both checks run,
// the later one decides what is shown.
pl::Sequence GameManager::DelayCheckTutorialSpring(float delay) {
  co_await pl::wait(delay);
  if (!UI || !service<GameKeys>()) co_return;
  if (service<GameKeys>()->GetTutorialSpring() != 0) {
    setShown(UI->TutorialDialgue, false);
  } else {
    setShown(UI->TutorialDialgue, true);
    if (UI->TutorialText) UI->TutorialText->gameObject().setActive(false);
    // The hint rests on the player on the spring board, with its own caption.
    if (UI->TutorialDialgue)
      if (TutorialHandler* hint = UI->TutorialDialgue->getComponent<TutorialHandler>()) hint->ShowSpringHint();
  }
}

void GameManager::TutorialComplete() {
  GameKeys* keys = service<GameKeys>();
  // Only the first completion passes, so the report goes out once per saved progress, not once per
  // level.
  if (!keys || keys->GetTutorial() != 0) return;
  keys->SetTutorial(1);
  if (UI) setShown(UI->TutorialDialgue, false);
  if (service<LevelReports>()) service<LevelReports>()->Tutorial(1, kTutorialDrawLine);
}

void GameManager::TutorialCompleteSpring() {
  GameKeys* keys = service<GameKeys>();
  if (!keys || keys->GetTutorialSpring() != 0) return;
  keys->SetTutorialSpring(1);
  if (UI) setShown(UI->TutorialDialgue, false);
  if (service<LevelReports>()) service<LevelReports>()->Tutorial(2, kTutorialSpringBoard);
}

// --- chest and templates --------------------------------------------------------------------------

void GameManager::CheckForChest(float delay) {
  stopSequence(CheckForChestCor);
  CheckForChestCor = startSequence(DelayCheckForChest(delay));
}

pl::Sequence GameManager::DelayCheckForChest(float delay) {
  co_await pl::wait(delay);
  // One dialogue at a time: a rate-us prompt up on this card is answered first.
  while (UI && UI->RateUsDialogue && UI->RateUsDialogue->activeInHierarchy()) co_await pl::nextFrame();
  OpenChestIfDue();
}

void GameManager::NextBtnOrChest() {
  // Returning here leaves StopNext unset, so the next press can still go on. It does so only once
  // the chest is no longer pending; until then the chest opens again.
  if (OpenChestIfDue()) return;
  NextBtnWithInterstitial();
}

bool GameManager::OpenChestIfDue() {
  GameKeys* keys = service<GameKeys>();
  if (!keys) return false;
  // A pending chest skips this block, so it reopens with its turned cards kept and no keys spent.
  if (!keys->GetChestPending()) {
    int k = keys->GetKeys();
    // Three keys open a chest, while 2 or 5 do not. The test for k <= 0 is needed because 0 % 3 is
    // also 0, and the saved key count has no floor against negative values.
    if (k <= 0 || k % 3 != 0) return false;
    // The keys buy the chest; it stays owed until the player closes it. One step: a run
    // ended between the writes would have spent the keys on no chest.
    const SaveStep step(engine());
    keys->SetKeys(0);
    // Clears the cards turned over in an earlier chest, which would otherwise appear already open
    // in this one.
    keys->SetChestOpened("");
    keys->SetChestPending(true);
  }
  if (UI) setShown(UI->ChestDialogue, true);
  if (service<SoundManager>()) service<SoundManager>()->PlayChestSound();
  return true;
}

pl::GameObject& GameManager::InstantiateSomething(const pl::GameObject& templ) {
  return engine().instantiate(templ, pl::Vec3(0), pl::kIdentity);
}

// The table is built on the first call and lives until the program ends, so the pointer stays
// valid. A scene binding can reach only the methods listed, so a new button handler has to be
// added here.
const pl::MethodTable* GameManager::sceneMethods() const {
  static const pl::MethodTable table(
      "GameManager",
      {PL_SCENE_METHOD(GameManager, StartGame), PL_SCENE_METHOD(GameManager, RetryWithInterstitial),
       PL_SCENE_METHOD(GameManager, NextBtnWithInterstitial), PL_SCENE_METHOD(GameManager, NextBtnOrChest),
       PL_SCENE_METHOD(GameManager, ShowRewardedVideoSkipLevelGameOver),
       PL_SCENE_METHOD(GameManager, ShowRewardedVideoDoubleCoinLevelComplete)});
  return &table;
}

}  // namespace passline
