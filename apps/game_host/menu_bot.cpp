#include "apps/game_host/menu_bot.h"

#include "apps/game_host/bot_skill.h"
#include "apps/game_host/named_objects.h"
#include "apps/game_host/pass_forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_info.h"
#include "level/level_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/ball_state.h"
#include "opponents/hurdle_trigger.h"
#include "opponents/opponent_player_manager.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "rewards/game_currency_handler.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "shot/hit_point_meter_handler.h"

namespace passline {

namespace {

constexpr int kMenuPause = 30;        // frames between presses on a screen, so it is seen
constexpr int kSettleFrames = 75;     // after a reception, until the ball lies at the new carrier's feet
constexpr float kDrawStep = 0.12f;    // pitch units the finger moves per frame while drawing
constexpr int kMeterWatchFrames = 80;
// A path that keeps this clear of every danger is drawn at once. With less to spare, a long
// bow past a sweeping guard (a wide screen has room for one) was rated safe and taken.
constexpr float kSafeGap = 0.08f;
constexpr float kFrameRate = 60;
constexpr float kPitchLeft = -0.35f, kPitchRight = 1.45f;  // inside the touchline boundaries
constexpr float kGlassEdge = 4.0f;    // pixels: a finger's touch lands at least this far inside the screen

// One frame of the finger: where it is (engine pixels) and what it does.
struct FingerStep {
  enum Kind { Press, Move, Release, Rest } kind;
  pl::Vec2 screen{0, 0};
  bool onPitch = false;  // `pitch` is a pitch point, turned into a screen point on the frame it is used
  pl::Vec2 pitch{0, 0};
};

struct LevelAccount {
  int number = 0;
  std::string name;
  double startedAt = 0;
  double endedAt = 0;
  int passes = 0;
  int wrongPaths = 0;
  int coinsAtStart = 0;
  int coins = 0;
  bool shot = false;
  float meterM = 0;
  float hitPoint = 0;
  bool powerShot = false;
  int edgeTouches = 0;  // finger steps that fell off the screen and were held at its edge
  int blockedFrames = 0;  // frames the next team-mate could be reached by no path on the screen
  std::string meterHiddenBy;  // what hid the middle of the shot meter from view; empty when in sight
  std::string result;  // empty while playing
};

bool shownAndInteractable(const pl::UiSystem& ui, pl::GameObject* go, pl::Vec2& centre) {
  if (!go || !ui.isShown(*go)) return false;
  const pl::Button* b = go->getComponent<pl::Button>();
  const pl::UiElement* e = go->getComponent<pl::UiElement>();
  if (!b || !e || !b->enabled() || !b->interactable) return false;
  pl::Rect r = e->screenRect();
  centre = r.min + r.size * 0.5f;
  return true;
}

// The buttons the bot looks for on every frame.
NamedObjects buttonFinder() {
  return NamedObjects({"ChestDialogue", "ChestContinueBtn", "AdCloseBtn", "RateLaterBtn", "PlayBtn", "NextBtn", "RetryBtn",
                       "SliderStopBtn"});
}

bool shownAndInteractable(pl::Engine& engine, NamedObjects& buttons, const pl::UiSystem& ui, const char* name,
                          pl::Vec2& centre) {
  return shownAndInteractable(ui, buttons.find(engine, name), centre);
}

// A chest of the open chest screen that can still be opened, or its continue button.
bool chestToOpen(pl::Engine& engine, NamedObjects& buttons, const pl::UiSystem& ui, pl::Vec2& centre) {
  pl::GameObject* screen = buttons.find(engine, "ChestDialogue");
  if (!screen || !ui.isShown(*screen)) return false;
  if (shownAndInteractable(engine, buttons, ui, "ChestContinueBtn", centre)) return true;
  std::vector<pl::GameObject*> found;
  for (int i = 0; i < 9; ++i) {
    found.clear();
    pl::automation::findByPath(engine, "ChestDialogue/" + std::to_string(i), found);
    for (pl::GameObject* chest : found) {
      // Only a chest still closed opens: its closed face is showing.
      const pl::Transform* face = chest->transform().find("ClosedFace");
      if (face && ui.isShown(face->gameObject()) && shownAndInteractable(ui, chest, centre)) return true;
    }
  }
  return false;
}

bool screenOf(pl::Vec2 pitch, pl::Vec2& screen) {
  pl::Camera* cam = pl::Camera::main();
  if (!cam) return false;
  pl::Vec3 s = cam->worldToScreenPoint(pl::Vec3(pitch.x, 0, pitch.y));
  if (s.z <= 0) return false;
  screen = pl::Vec2(s.x, s.y);
  return true;
}

pl::Vec2 flat(const pl::Vec3& v) { return pl::Vec2(v.x, v.z); }

// Whether a finger can touch `px`: on the screen, not past its edge.
bool onGlass(const pl::Engine& engine, pl::Vec2 px) {
  return px.x >= kGlassEdge && px.y >= kGlassEdge && px.x <= engine.screenWidth() - kGlassEdge &&
         px.y <= engine.screenHeight() - kGlassEdge;
}

pl::Vec2 ontoGlass(const pl::Engine& engine, pl::Vec2 px) {
  return pl::Vec2(std::clamp(px.x, kGlassEdge, std::max(kGlassEdge, engine.screenWidth() - kGlassEdge)),
                  std::clamp(px.y, kGlassEdge, std::max(kGlassEdge, engine.screenHeight() - kGlassEdge)));
}

// The parts of the HUD drawn over the pitch, by object name.
constexpr const char* kHudParts[] = {"KeyPlate", "GamePlayLevelNumberTextPlate", "CoinPill", "LevelProgress",
                                     "PauseBtn"};

// What keeps the middle of the shot meter, where its pointer must be stopped, out of sight:
// the screen's edge or a part of the HUD; empty when a player sees it.
std::string coverOf(pl::Engine& engine, const pl::UiSystem& ui, const HitPointMeterHandler& meter) {
  pl::Camera* cam = pl::Camera::main();
  if (!cam || !meter.CenterPoint) return {};
  const pl::Vec3 s = cam->worldToScreenPoint(meter.CenterPoint->position());
  const pl::Vec2 at(s.x, s.y);
  if (s.z <= 0 || !onGlass(engine, at)) return "the screen's edge";
  for (const char* name : kHudParts) {
    pl::GameObject* part = engine.find(name);
    const pl::UiElement* e = part ? part->getComponent<pl::UiElement>() : nullptr;
    if (e && ui.isShown(*part) && e->screenRect().contains(at)) return name;
  }
  return {};
}

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * kFrameRate)); }

class PlayerBot final : public pl::automation::Bot {
 public:
  PlayerBot(const BotSkill& skill, uint64_t seed) : skill_(skill), dice_(seed) { forecast_.setForesight(skill.foresight); }

  void beforeFrame(pl::Engine& engine) override {
    keepAccount(engine);
    if (gaveUp_) return;  // the player has put the game down
    // Watched from the menu on, so that each guard's direction of sweep is known at the first pass.
    const GameManager* gm = engine.services().find<GameManager>();
    if (gm && (gm->IsGamePlayState() || gm->IsMainMenuState())) forecast_.observe();
    if (!finger_.empty()) {
      moveFinger(engine);
      return;
    }
    if (pause_ > 0) {
      --pause_;
      return;
    }
    pl::UiSystem* ui = engine.system<pl::UiSystem>();
    if (!ui) return;
    if (pressButtons(engine, *ui)) return;
    if (stopMeter(engine, *ui)) return;
    drawPass(engine);
  }

  std::string report() const override {
    std::string out;
    for (const LevelAccount& a : levels_) out += describe(a) + "\n";
    if (levels_.empty()) out = "no level was started\n";
    for (const std::string& b : unreachable_) out += "the button " + b + " lies off the screen: a player cannot press it\n";
    if (gaveUp_)
      out += "the " + std::string(skill_.name) + " player gave up after " + std::to_string(triesOnLevel_) + " tries\n";
    return out;
  }

  int levelsFinished() const override { return levelsWon_ + (gaveUp_ ? 1 : 0); }
  bool gaveUp() const override { return gaveUp_; }

  pl::automation::Json record() const override {
    pl::automation::Json levels = pl::automation::Json::array();
    for (const LevelAccount& a : levels_) {
      const bool lost = a.result.rfind("lost", 0) == 0;
      pl::automation::Json l = {{"number", a.number},
                          {"file", a.name},
                          {"result", a.result.empty() ? "playing" : lost ? "lost" : "won"},
                          {"seconds", a.result.empty() ? 0.0 : a.endedAt - a.startedAt},
                          {"passes", a.passes},
                          {"refused", a.wrongPaths},
                          {"shot", a.shot},
                          {"powerShot", a.powerShot}};
      if (lost) l["cause"] = a.result.size() > 6 ? a.result.substr(6) : std::string("lost");
      levels.push_back(std::move(l));
    }
    return {{"skill", skill_.name}, {"gaveUp", gaveUp_}, {"levels", std::move(levels)}};
  }

 private:
  void tap(pl::Vec2 at, int after = 0) {
    for (int i = 0; i < after; ++i) finger_.push_back({FingerStep::Rest});
    finger_.push_back({FingerStep::Press, at});
    finger_.push_back({FingerStep::Release, at});
  }

  void moveFinger(pl::Engine& engine) {
    FingerStep s = finger_.front();
    finger_.pop_front();
    if (s.onPitch && !screenOf(s.pitch, s.screen)) return;
    if (s.kind != FingerStep::Rest && !onGlass(engine, s.screen)) {
      // The view moved since the path was planned: the finger stops at the screen's edge.
      s.screen = ontoGlass(engine, s.screen);
      if (!levels_.empty()) ++levels_.back().edgeTouches;
    }
    pl::Input& in = engine.input();
    switch (s.kind) {
      case FingerStep::Press: in.pointerDown(s.screen); break;
      case FingerStep::Move: in.pointerMove(s.screen); break;
      case FingerStep::Release: in.pointerUp(s.screen); break;
      case FingerStep::Rest: break;
    }
  }

  bool pressButtons(pl::Engine& engine, const pl::UiSystem& ui) {
    pl::Vec2 at;
    for (const char* name : {"IntroSkipBtn", "ChestDialogue", "AdCloseBtn", "RateLaterBtn", "PlayBtn", "NextBtn", "RetryBtn"}) {
      // The chest screen lies over the level-complete screen: its chests first, then on.
      const bool chest = std::string_view(name) == "ChestDialogue";
      if (chest ? !chestToOpen(engine, buttons_, ui, at) : !shownAndInteractable(engine, buttons_, ui, name, at)) continue;
      if (!menuSeen_) {
        // A moment on each screen before pressing, as a person would take.
        menuSeen_ = true;
        pause_ = kMenuPause;
        return true;
      }
      if (!onGlass(engine, at)) {
        // Noted once; the bot goes on as a stuck player would, trying the other buttons.
        if (std::find(unreachable_.begin(), unreachable_.end(), name) == unreachable_.end()) unreachable_.push_back(name);
        continue;
      }
      tap(at);
      menuSeen_ = false;
      pause_ = kMenuPause;
      return true;
    }
    menuSeen_ = false;
    return false;
  }

  // The stop takes effect when the finger lifts, a frame after the press: press when the
  // pointer will be nearest the centre one frame on.
  bool stopMeter(pl::Engine& engine, const pl::UiSystem& ui) {
    pl::Vec2 at;
    HitPointMeterHandler* meter = pl::service<HitPointMeterHandler>();
    if (!meter || !meter->Slider || !meter->CenterPoint || !shownAndInteractable(engine, buttons_, ui, "SliderStopBtn", at)) {
      lastOffset_ = -1;
      meterSeen_ = 0;
      return false;
    }
    if (meterSeen_ < kMeterWatchFrames) {
      // A person watches the pointer swing once or twice first, and must see it to stop it:
      // looked for once the camera has settled on the shot.
      if (++meterSeen_ == kMeterWatchFrames && !levels_.empty()) levels_.back().meterHiddenBy = coverOf(engine, ui, *meter);
      return true;
    }
    float offset = pl::distance(meter->Slider->localPosition(), meter->CenterPoint->localPosition());
    float approach = lastOffset_ >= 0 ? lastOffset_ - offset : 0;
    lastOffset_ = offset;
    if (approach > 0 && offset <= approach * 1.5f) {
      tap(at, meterLateness(*meter));
      lastOffset_ = -1;
    }
    return true;
  }

  // Frames after the best moment that this player's stop lands. An early stop is a late one
  // on the sweep before: the pointer passes the centre once a sweep.
  int meterLateness(const HitPointMeterHandler& meter) {
    if (skill_.meterError <= 0) return 0;
    const int error = framesOf(dice_.normal() * skill_.meterError);
    return error >= 0 ? error : std::max(0, framesOf(meter.speed) + error);
  }

  int reactionFrames() {
    return skill_.reactionMax > 0 ? framesOf(dice_.uniform(skill_.reactionMin, skill_.reactionMax)) : 0;
  }

  void drawPass(const pl::Engine& engine) {
    GameManager* gm = pl::service<GameManager>();
    LineController* lc = pl::service<LineController>();
    LevelManager* lm = pl::service<LevelManager>();
    PlayerManager* pm = pl::service<PlayerManager>();
    if (!gm || !gm->IsGamePlayState() || !lc || !lm || !pm || !pm->Ball || !pm->CurrentPlayer) return;
    if (lc->DoneDrawing || lm->PenalityKickTime) return;
    const BallState& ball = *pm->Ball;
    if (ball.free || ball.Kicked || pl::tween::isTweening(ball.gameObject())) return;
    PlayerController& carrier = *pm->CurrentPlayer;
    if (&carrier != lastCarrier_.get()) {
      lastCarrier_ = &carrier;
      settle_ = kSettleFrames + reactionFrames();
      waited_ = 0;
    }
    if (settle_ > 0) {
      --settle_;
      return;
    }
    PlayerController* mate = nextTeamMate(*pm, carrier);
    if (!mate) return;
    planPath(engine, flat(carrier.transform().position()), flat(mate->transform().position()));
  }

  static PlayerController* nextTeamMate(PlayerManager& pm, const PlayerController& carrier) {
    PlayerController* best = nullptr;
    for (auto& group : pm.Players)
      for (auto& p : group.players) {
        if (!p || !p->gameObject().activeInHierarchy() || p.get() == &carrier) continue;
        if (p->PlayerNumber <= carrier.PlayerNumber) continue;
        if (!best || p->PlayerNumber < best->PlayerNumber) best = p.get();
      }
    return best;
  }

  // A drag from the carrier's feet to the team-mate's along a curve bowed to one side or the
  // other (or straight), the one this player judges to keep farthest from the opponents. The
  // expert searches every bow and lean with the forecast (the barrels' blasts taken into
  // account, the hurdles avoided); a casual player looks at a few bows; a beginner draws the
  // straight line, bent aside after each failure. When even the best comes too close, the
  // player waits for a gap as long as its patience lasts, as a person would.
  void planPath(const pl::Engine& engine, pl::Vec2 from, pl::Vec2 to) {
    pl::Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return;
    const pl::Vec2 side(-d.y / length, d.x / length);
    forecast_.prepare();
    std::vector<pl::Vec2> best, path;
    float bestGap = -1e9f;
    auto consider = [&](float bow, float lean) {
      if (!curve(engine, from, to, side, bow, lean, path)) return false;
      const float gap = forecast_.clearance(path);
      if (gap > bestGap + 0.02f) {
        bestGap = gap;
        best = path;
      }
      return true;
    };
    switch (skill_.style) {
      case BotSkill::PathStyle::Searching: {
        constexpr float kBows[] = {0, 0.2f, -0.2f, 0.35f, -0.35f, 0.5f, -0.5f, 0.7f, -0.7f, 0.95f, -0.95f};
        constexpr float kLeans[] = {0.5f, 0.25f, 0.75f};  // where along the way the bow is deepest
        for (float lean : kLeans)
          for (float bow : kBows)
            if (bow != 0 || lean == 0.5f) consider(bow, lean);
        break;
      }
      case BotSkill::PathStyle::Bowed:
        for (float bow : {0.0f, 0.35f, -0.35f, 0.6f, -0.6f}) consider(bow, 0.5f);
        break;
      case BotSkill::PathStyle::Straight: {
        // Bent aside after each failure on this level, to alternate sides, up to three bends
        // deep and then straight again, as far as the screen lets the finger go.
        const int turn = failures_ % 7;
        const float bend = skill_.retryBend * static_cast<float>((turn + 1) / 2) * (turn % 2 ? 1.0f : -1.0f);
        for (float shrink = 1; shrink > 0.1f && !consider(bend * shrink, 0.5f); shrink *= 0.5f) {
        }
        if (best.empty()) consider(0, 0.5f);
        break;
      }
    }
    if (best.empty()) {
      if (!levels_.empty()) ++levels_.back().blockedFrames;
      return;
    }
    if (bestGap < kSafeGap && waited_ < framesOf(skill_.patience)) {
      ++waited_;
      return;
    }
    waited_ = 0;
    pl::Vec2 release = to;
    if (skill_.aimNoise > 0) {
      // The finger lands off the carrier's feet and lifts off the team-mate's, and the line
      // between follows the hand.
      const pl::Vec2 start(dice_.normal() * skill_.aimNoise, dice_.normal() * skill_.aimNoise);
      const pl::Vec2 end(dice_.normal() * skill_.aimNoise, dice_.normal() * skill_.aimNoise);
      for (size_t i = 0; i < best.size(); ++i) {
        const float t = best.size() > 1 ? static_cast<float>(i) / (best.size() - 1) : 0;
        best[i] += start * (1 - t) + end * t;
      }
      release = to + end;
    }
    FingerStep press{FingerStep::Press};
    press.onPitch = true;
    press.pitch = best.front();
    finger_.push_back(press);
    for (size_t i = 1; i < best.size(); ++i) {
      FingerStep move{FingerStep::Move};
      move.onPitch = true;
      move.pitch = best[i];
      finger_.push_back(move);
    }
    finger_.push_back({FingerStep::Rest});
    FingerStep release_{FingerStep::Release};
    release_.onPitch = true;
    release_.pitch = release;
    finger_.push_back(release_);
  }

  // A quadratic curve from `from` to `to` through the point `bow` to the side, `lean` of the
  // way along, in finger steps; false when a point lies off the pitch or off the screen (a
  // bow past the screen's edge is a curve no finger can draw).
  static bool curve(const pl::Engine& engine, pl::Vec2 from, pl::Vec2 to, pl::Vec2 side, float bow, float lean,
                    std::vector<pl::Vec2>& path) {
    const pl::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const pl::Vec2 through = from + d * lean + side * bow;
    const pl::Vec2 control = (through - from * (1 - lean) * (1 - lean) - to * lean * lean) / (2 * lean * (1 - lean));
    path.clear();
    const int steps = std::max(2, static_cast<int>(std::ceil((length + std::abs(bow)) / kDrawStep)));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps, u = 1 - t;
      path.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
      pl::Vec2 px;
      if (!(path.back().x > kPitchLeft && path.back().x < kPitchRight && screenOf(path.back(), px) && onGlass(engine, px)))
        return false;
    }
    return true;
  }

  void keepAccount(pl::Engine& engine) {
    GameManager* gm = pl::service<GameManager>();
    if (!gm) return;
    const GameState state = gm->gamestate;
    const double now = engine.time().time;
    if (state == GameState::GamePlay && lastState_ != GameState::GamePlay) startAccount(now);
    if (!levels_.empty() && levels_.back().result.empty()) {
      LevelAccount& a = levels_.back();
      followPlay(a);
      if (state == GameState::LevelComplete) finishAccount(a, now, "won");
      else if (state == GameState::GameOver) finishAccount(a, now, lossReason());
    }
    lastState_ = state;
  }

  void startAccount(double now) {
    LevelAccount a;
    a.number = pl::service<GameKeys>() ? pl::service<GameKeys>()->GetLevelNumber() : 0;
    LevelManager* lm = pl::service<LevelManager>();
    a.name = lm && lm->CurrentLevel ? lm->CurrentLevel->data.source : "?";
    a.startedAt = now;
    a.coinsAtStart = pl::service<GameCurrencyHandler>() ? pl::service<GameCurrencyHandler>()->Coins : 0;
    levels_.push_back(a);
    const PlayerManager* players = pl::service<PlayerManager>();
    countedCarrier_ = players ? players->CurrentPlayer : pl::Handle<PlayerController>();
    shaking_ = false;
    lastCarrier_ = {};
  }

  void followPlay(LevelAccount& a) {
    PlayerManager* pm = pl::service<PlayerManager>();
    if (!pm) return;
    PlayerController* carrier = pm->CurrentPlayer.get();
    if (carrier && carrier != countedCarrier_.get()) {
      ++a.passes;
      countedCarrier_ = carrier;
    }
    bool shaking = carrier && carrier->AC && carrier->AC->animation == AnimatorController::kShakeNo;
    if (shaking && !shaking_) {
      ++a.wrongPaths;
      ++failures_;
      // A refused path is drawn again once the player has taken it in.
      if (const int reaction = reactionFrames(); reaction > 0) settle_ = reaction;
    }
    shaking_ = shaking;
    HitPointMeterHandler* meter = pl::service<HitPointMeterHandler>();
    if (meter && pm->Ball && meter->HitPointtogive > 0 && !a.shot) {
      a.shot = true;
      a.hitPoint = meter->HitPointtogive;
      a.powerShot = pm->Ball->nonStop;
      if (meter->Slider && meter->CenterPoint)
        a.meterM = pl::inverseLerp(0, HitPointMeterHandler::kMeterReach,
                                   pl::distance(meter->Slider->localPosition(), meter->CenterPoint->localPosition()));
    }
  }

  // What ended the level, as a person watching would put it.
  static std::string lossReason() {
    PlayerManager* pm = pl::service<PlayerManager>();
    const BallState* ball = pm ? pm->Ball.get() : nullptr;
    if (!ball) return "lost";
    const pl::Vec3 at = ball->transform().position();
    bool guardNear = false;
    if (OpponentPlayerManager* roster = pl::service<OpponentPlayerManager>())
      for (auto& group : roster->OpponentPlayers)
        for (auto& o : group.players) {
          if (!o || !o->gameObject().activeInHierarchy()) continue;
          if (o->GoalKeeper && o->grabBall) return "lost: the goalkeeper caught the shot";
          if (o->GuardPlayer && !o->injured && pl::distance(o->transform().position(), at) < 0.5f) guardNear = true;
        }
    if (ball->OpponentGrab) return "lost: a runner took the ball";
    for (auto& obj : pl::Engine::current().objects())
      if (const HurdleTrigger* h = obj->isDestroyed() ? nullptr : obj->getComponent<HurdleTrigger>(); h && h->val)
        return "lost: a hurdle stopped the ball";
    if (ball->free) return "lost: the ball was not received";
    if (guardNear) return "lost: a guard took the ball";
    return "lost: the ball left the pitch";
  }

  void finishAccount(LevelAccount& a, double now, std::string result) {
    if (result == "won") {
      ++levelsWon_;
      triesOnLevel_ = 0;
      failures_ = 0;
    } else {
      ++triesOnLevel_;
      ++failures_;
      gaveUp_ = skill_.tries > 0 && triesOnLevel_ >= skill_.tries;
    }
    a.endedAt = now;
    a.result = std::move(result);
    a.coins = (pl::service<GameCurrencyHandler>() ? pl::service<GameCurrencyHandler>()->Coins : 0) - a.coinsAtStart;
  }

  static std::string describe(const LevelAccount& a) {
    char head[160];
    std::snprintf(head, sizeof head, "level %d (%s): ", a.number, a.name.c_str());
    std::string out = head;
    if (a.result.empty()) {
      out += "still playing";
    } else {
      char t[48];
      std::snprintf(t, sizeof t, " after %.1f s", a.endedAt - a.startedAt);
      out += a.result + t;
    }
    out += ", " + std::to_string(a.passes) + (a.passes == 1 ? " pass received" : " passes received");
    if (a.wrongPaths > 0)
      out += ", " + std::to_string(a.wrongPaths) + (a.wrongPaths == 1 ? " path refused" : " paths refused");
    if (a.edgeTouches > 0)
      out += ", " + std::to_string(a.edgeTouches) + (a.edgeTouches == 1 ? " touch" : " touches") + " held at the screen's edge";
    if (a.blockedFrames > 0) {
      char b[96];
      std::snprintf(b, sizeof b, ", %.1f s with no path to the next team-mate on the screen", a.blockedFrames / 60.0);
      out += b;
    }
    if (!a.meterHiddenBy.empty()) out += ", the shot meter hidden by " + a.meterHiddenBy;
    if (a.shot) {
      char s[120];
      std::snprintf(s, sizeof s, ", shot stopped at %.2f of the meter's reach (%s, %d points)", a.meterM,
                    a.powerShot ? "power shot" : "weak shot", static_cast<int>(a.hitPoint));
      out += s;
    }
    if (!a.result.empty()) out += ", " + std::to_string(a.coins) + (a.coins == 1 ? " coin" : " coins");
    return out;
  }

  const BotSkill& skill_;
  SkillDice dice_;
  int failures_ = 0;       // paths refused and attempts lost on this level: how far a straight line is bent
  int triesOnLevel_ = 0;   // attempts lost on this level
  int levelsWon_ = 0;
  bool gaveUp_ = false;
  std::deque<FingerStep> finger_;
  int pause_ = 0;
  bool menuSeen_ = false;
  float lastOffset_ = -1;
  int meterSeen_ = 0;
  // Handles, not pointers: a player of the next scene may live where one of this scene did.
  pl::Handle<PlayerController> lastCarrier_;
  pl::Handle<PlayerController> countedCarrier_;
  int settle_ = 0;
  int waited_ = 0;  // frames this carrier has waited for a safe path
  PassForecast forecast_;
  NamedObjects buttons_ = buttonFinder();
  bool shaking_ = false;
  GameState lastState_ = GameState::MainMenu;
  std::vector<LevelAccount> levels_;
  std::vector<std::string> unreachable_;  // buttons the bot found off the screen, by name
};

}  // namespace

std::unique_ptr<pl::automation::Bot> makePlayerBot(const BotSkill& skill, uint64_t seed) {
  return std::make_unique<PlayerBot>(skill, seed);
}

}  // namespace passline
