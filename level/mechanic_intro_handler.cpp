/*
 * Decides which idea cards the current level needs and shows them one at a time. update waits for
 * play to begin, marks the ideas of levels already passed as seen, and queues those of this level
 * that are still unseen. The front of queue_ is the card on screen; IntroSkipBtn stores its flag,
 * drops it and shows the next or closes the panel. The stored flags carry the result from one
 * level to the next.
 */
#include "level/mechanic_intro_handler.h"

#include <algorithm>

#include "level/level_info.h"
#include "level/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_call.h"
#include "platform/ui/text.h"
#include "session/game_keys.h"
#include "session/game_manager.h"

namespace passline {

namespace {

using Key = GameKeys::Key;

// Each idea needs its own case here: one without it would fall through to the runner's key and
// share that flag.
Key seenKey(Mechanic m) {
  switch (m) {
    case Mechanic::Runner: return Key::IntroRunner;
    case Mechanic::Guard: return Key::IntroGuard;
    case Mechanic::Barrel: return Key::IntroBarrel;
    case Mechanic::Spring: return Key::IntroSpring;
    case Mechanic::Hurdle: return Key::IntroHurdle;
    case Mechanic::CurvedPass: return Key::IntroCurve;
  }
  return Key::IntroRunner;
}

}  // namespace

const MechanicIntroHandler::Card& MechanicIntroHandler::cardOf(Mechanic m) {
  // Indexed by the value of Mechanic, so the rows must stay in the order of the enum.
  static const Card kCards[kMechanicCount] = {
      {"RUNNERS", "A runner backs into a pass that comes near him: keep your path wide of him"},
      {"GUARDS", "A guard sweeps from side to side: draw your pass when the way is clear"},
      {"BARRELS", "Pass through a barrel: it blasts the opponents beside it out of the way"},
      {"SPRING BOARDS", "Draw onto the spring board: it throws the ball over everyone to its team-mate"},
      {"HURDLES", "A hurdle swings up beside a team-mate: pass while it is down"},
      {"CURVE IT", "Somebody stands on the straight line: bend your path round him"},
  };
  return kCards[static_cast<int>(m)];
}

void MechanicIntroHandler::update() {
  if (checked_) return;
  const GameManager* game = service<GameManager>();
  const LevelManager* levels = service<LevelManager>();
  GameKeys* keys = service<GameKeys>();
  if (!game || !game->IsGamePlayState() || !levels || !levels->CurrentLevel || !keys) return;
  // Set only after every condition above holds, so update tries again each frame until then and
  // does its work once.
  checked_ = true;
  // Must precede the queue loop, which reads the flags written here. A test level says nothing
  // about the player's progress, so it is left out.
  if (!levels->TestLevel) countPassedIdeasSeen(*levels, *keys);
  for (int i = 0; i < kMechanicCount; ++i) {
    const Mechanic m = static_cast<Mechanic>(i);
    if (levels->CurrentLevel->mechanics.has(m) && !keys->getFlag(seenKey(m))) queue_.push_back(m);
  }
  if (!queue_.empty()) show(queue_.front());
}

// The ideas of the levels behind the player were met there, whether or not their card was
// stored: a save from before the cards came in, moved on to level 30, must not be taught
// runners. Behind is every level before this one in the catalogue's order, and all of them
// once the catalogue has been played through; the spring board's old lesson counts too.
void MechanicIntroHandler::countPassedIdeasSeen(const LevelManager& levels, GameKeys& keys) {
  const int n = static_cast<int>(levels.Levels.size());
  // The index counts from 1: at index 30 of 50 levels, 29 are behind, entries 0 … 28. This relies
  // on Levels already being in playing order. An index below 1 gives none.
  const int behind = keys.GetAllLevelPessage() > 1 ? n : std::clamp(keys.GetLevelIndexNumber() - 1, 0, n);
  LevelMechanics met;
  for (int i = 0; i < behind; ++i)
    if (const LevelInfo* level = levels.Levels[static_cast<size_t>(i)].get())
      for (int m = 0; m < kMechanicCount; ++m) met.on[m] = met.on[m] || level->mechanics.on[m];
  if (keys.GetTutorialSpring() != 0) met.on[static_cast<int>(Mechanic::Spring)] = true;
  for (int m = 0; m < kMechanicCount; ++m) {
    const Key key = seenKey(static_cast<Mechanic>(m));
    if (met.on[m] && !keys.getFlag(key)) keys.setFlag(key, true);
  }
}

void MechanicIntroHandler::show(Mechanic m) {
  const Card& card = cardOf(m);
  if (IntroTitleText) IntroTitleText->setText(card.title);
  if (IntroText) IntroText->setText(card.line);
  for (int i = 0; i < kMechanicCount; ++i)
    if (Pictures[i]) Pictures[i]->setActive(i == static_cast<int>(m));
  if (IntroDialogue) IntroDialogue->setActive(true);
}

void MechanicIntroHandler::IntroSkipBtn() {
  // The flag is stored on the button press, not when the card appears, so a card that was never
  // dismissed is not counted as seen here.
  if (queue_.empty()) return;
  if (GameKeys* keys = service<GameKeys>()) keys->setFlag(seenKey(queue_.front()), true);
  queue_.erase(queue_.begin());
  if (!queue_.empty()) show(queue_.front());
  else if (IntroDialogue) IntroDialogue->setActive(false);
}

bool MechanicIntroHandler::IntroShown() const { return IntroDialogue && IntroDialogue->activeInHierarchy(); }

const pl::MethodTable* MechanicIntroHandler::sceneMethods() const {
  // Static, so the table is built once and the returned pointer stays valid.
  static const pl::MethodTable table("MechanicIntroHandler", {PL_SCENE_METHOD(MechanicIntroHandler, IntroSkipBtn)});
  return &table;
}

}  // namespace passline
