/*
 * Builds the characters' state machines in code and attaches one to a body, together with the
 * components that drive it and pass on its clip events. Every state is entered by a transition
 * from any state that tests integer parameters, "Phase" first of all, so code changes the pose by
 * setting numbers and not by naming states. Where conditions overlap, the transition added earlier
 * is tried first, so the order of the calls in each factory matters. Each factory builds its asset
 * on the first call, keeps it in a function static and hands out the same const pointer
 * afterwards.
 */
#include "content/character_animations.h"

#include <string>

#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/animator_event_handler.h"
#include "passing/player_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_asset.h"
#include "platform/core/game_object.h"

namespace passline::content {

namespace {

using pl::AnimClip;
using pl::AnimTransition;
using Asset = std::shared_ptr<pl::AnimatorAsset>;
namespace ev = anim_events;
namespace param = anim_params;

std::shared_ptr<AnimClip> clip(const char* name, float seconds, bool loop) {
  return std::make_shared<AnimClip>(name, seconds, loop);
}

// The four machines declare the same parameters, though only the guard's transitions test
// "Strafe".
Asset withParameters(const char* name) {
  auto a = std::make_shared<pl::AnimatorAsset>(name);
  a->addInteger(param::Phase);
  a->addInteger(param::Idle);
  a->addInteger(param::Strafe);
  a->addBool(param::Base);
  return a;
}

// A state entered from anywhere when "Phase" takes `phase`.
void onPhase(pl::AnimatorAsset& a, const char* state, int phase) {
  a.addTransition(AnimTransition::anyState(state).when(param::Phase, phase));
}

// The standing states every character has: "Phase" 0 with the "Idle" kind, and holding the ball.
void standing(pl::AnimatorAsset& a) {
  // "Idle" and "AttackingIdle" get no transition here; idleLast adds theirs, so a machine that
  // calls this must call that too.
  a.addState("Idle", clip("idle", 2.0f, true));
  a.addState("AttackingIdle", clip("attacking idle", 1.2f, true));
  a.addState("KickIdle", clip("kick idle", 1.6f, true));
  // No other transition tests -1, so this one can stand ahead of the rest without hiding any.
  a.addTransition(AnimTransition::anyState("KickIdle").when(param::Phase, -1));
}

// Last, so that every more particular state of "Phase" 0 (a guard's sweep) is tried first.
void idleLast(pl::AnimatorAsset& a) {
  // The narrower test must come first: with "Phase" 0 and "Idle" 3 both transitions match, and in
  // the other order "AttackingIdle" would not be reached. Any other "Idle" value falls through to
  // the plain state.
  a.addTransition(AnimTransition::anyState("AttackingIdle").when(param::Phase, 0).when(param::Idle, 3));
  a.addTransition(AnimTransition::anyState("Idle").when(param::Phase, 0));
}

// The opponents' tackle: the foot reaches the ball, the tackler stands up with it, and it ends.
std::shared_ptr<AnimClip> tackleClip() {
  auto c = clip("tackle", 1.1f, false);
  c->addEvent(0.35f, std::string(ev::StopBallthroughTackle));
  c->addEvent(0.75f, std::string(ev::BallinTackle1AnimationStandingPosition));
  // Placed at the clip's full length, so a change to the 1.1 seconds has to move this event as
  // well.
  c->addEvent(1.1f, std::string(ev::PlayAnimationEvent));
  return c;
}

// Shared by the guard and the running opponent. It stops short of idleLast so that the caller can
// first add its own states of "Phase" 0; the caller must then finish with idleLast.
void fieldOpponent(pl::AnimatorAsset& a) {
  standing(a);
  a.addState("Run", clip("run", 0.6f, true));
  a.addState("ReverseRun", clip("reverse run", 0.7f, true));
  a.addState("Tackle", tackleClip());
  a.addState("Fall", clip("fall", 1.4f, false));
  onPhase(a, "Run", 4);
  onPhase(a, "Tackle", 5);
  onPhase(a, "Fall", 6);
  onPhase(a, "ReverseRun", 7);
}

}  // namespace

// The body must already carry an Animator, as buildCharacterBody gives it, because the pointer is
// used without a check. The caller passes its owner as `player` or `opponent` and null for the
// other.
AnimatorController& addAnimationControl(pl::GameObject& body, std::shared_ptr<const pl::AnimatorAsset> asset,
                                        PlayerController* player, AIController* opponent) {
  pl::Animator& animator = *body.getComponent<pl::Animator>();
  // Replaces the asset the animator was created with, such as the standing one.
  animator.setAsset(std::move(asset));
  AnimatorController& ac = body.addComponent<AnimatorController>();
  ac.animator = &animator;
  ac.PC = player;
  ac.AI = opponent;
  AnimatorEventHandler& events = body.addComponent<AnimatorEventHandler>();
  events.AC = &ac;
  events.MySelf = &body.transform();
  events.PC = player;
  // The flag follows from the pointer: a null opponent marks the body as a team player's.
  events.AI = opponent != nullptr;
  events.AIController = opponent;
  return ac;
}

std::shared_ptr<const pl::AnimatorAsset> teamPlayerAnimator() {
  static const Asset a = [] {
    Asset t = withParameters("TeamPlayer");
    standing(*t);
    auto pass = clip("pass", 0.6f, false);
    // The kick event shares its constant with the header, so whoever plays a pass by hand meets
    // the ball at the same moment. It has to stay below the 0.6 seconds of the clip.
    pass->addEvent(kPassKickSeconds, std::string(ev::PlayAnimationEvent));
    pass->addEvent(0.6f, std::string(ev::PlayNormalAnimation));
    auto kick = clip("kick", 0.6f, false);
    kick->addEvent(kPassKickSeconds, std::string(ev::PlayAnimationEvent));
    kick->addEvent(0.6f, std::string(ev::PlayNormalAnimation));
    auto penalty = clip("penalty kick", 1.2f, false);
    // The camera event comes 0.35 seconds before the ball is met at 0.45.
    penalty->addEvent(0.1f, std::string(ev::PlayerShootCameraAnimation));
    penalty->addEvent(kPenaltyKickSeconds, std::string(ev::PlayAnimationEvent));
    penalty->addEvent(1.2f, std::string(ev::PlayNormalAnimation));
    auto shake = clip("head shake", 0.9f, false);
    shake->addEvent(0.9f, std::string(ev::PlayNormalAnimation));
    t->addState("Pass", pass);
    t->addState("Kick", kick);
    t->addState("PenaltyKick", penalty);
    t->addState("ShakeNo", shake);
    t->addState("Run", clip("run", 0.6f, true));
    onPhase(*t, "Pass", 1);
    onPhase(*t, "Kick", 2);
    onPhase(*t, "PenaltyKick", 3);
    onPhase(*t, "Run", 4);
    onPhase(*t, "ShakeNo", 10);
    idleLast(*t);
    return t;
  }();
  return a;
}

std::shared_ptr<const pl::AnimatorAsset> guardAnimator() {
  static const Asset a = [] {
    Asset g = withParameters("Guard");
    fieldOpponent(*g);
    g->addState("StrafeLeft", clip("strafe left", 0.8f, true));
    g->addState("StrafeRight", clip("strafe right", 0.8f, true));
    // Both strafes also satisfy the plain "Phase" 0 test, so they go in before idleLast. With
    // "Phase" 0, "Strafe" 2 and "Idle" 3 the guard strafes right; with "Strafe" 0 he drops to an
    // idle state.
    g->addTransition(AnimTransition::anyState("StrafeLeft").when(param::Phase, 0).when(param::Strafe, 1));
    g->addTransition(AnimTransition::anyState("StrafeRight").when(param::Phase, 0).when(param::Strafe, 2));
    idleLast(*g);
    return g;
  }();
  return a;
}

std::shared_ptr<const pl::AnimatorAsset> runningOpponentAnimator() {
  static const Asset a = [] {
    Asset r = withParameters("RunningOpponent");
    fieldOpponent(*r);
    idleLast(*r);
    return r;
  }();
  return a;
}

std::shared_ptr<const pl::AnimatorAsset> goalKeeperAnimator() {
  static const Asset a = [] {
    Asset k = withParameters("GoalKeeper");
    standing(*k);
    k->addState("StandingGrab", clip("catch", 1.0f, false));
    k->addState("RightDive", clip("dive right", 1.1f, false));
    k->addState("LeftDive", clip("dive left", 1.1f, false));
    k->addState("Fall", clip("fall", 1.4f, false));
    // The keeper's phase numbers are his own: 4 is a fall here but a run for the other characters,
    // whose opponents fall at 6. Code that sets "Phase" must know which machine it drives.
    onPhase(*k, "StandingGrab", 1);
    onPhase(*k, "RightDive", 2);
    onPhase(*k, "LeftDive", 3);
    onPhase(*k, "Fall", 4);
    idleLast(*k);
    return k;
  }();
  return a;
}

}  // namespace passline::content
