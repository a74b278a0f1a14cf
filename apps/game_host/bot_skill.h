#pragma once
// How well a simulated player plays: how long it takes to react after each reception, how it
// draws (a straight line, a few bows judged by eye, or a full search round the defenders),
// how far its finger lands from where it aims, whether it foresees the opponents' motion, how
// well it times the shot meter, and how many tries it gives a level before giving up.
//
// A skill's dice are its own, seeded from the run's seed: they never draw from the game's
// random generator, so a player of any skill leaves the game's own random sequence as the
// expert does, and the expert (who throws no dice) plays exactly as the bot always has.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace passline {

struct BotSkill {
  enum class PathStyle {
    Straight,   // the straight line to the next team-mate; a retry bends aside
    Bowed,      // the clearest of a few bows, judged by the pitch as it stands
    Searching,  // every bow and lean, the clearest by foresight
  };

  std::string_view name;
  float reactionMin = 0, reactionMax = 0;  // seconds, after the ball settles at the carrier's feet
  PathStyle style = PathStyle::Searching;
  float aimNoise = 0;       // pitch units: the spread of where the finger starts and ends
  bool foresight = true;    // foresees sweeps, walks and blasts; else judges by where people stand
  float patience = 10;      // seconds a carrier waits for a gap before drawing anyway
  float retryBend = 0;      // pitch units a Straight path bows aside per failed try
  float meterError = 0;     // seconds: the spread of the meter's stop about its best moment
  int tries = 0;            // attempts at a level before giving up; 0: never gives up

  static const BotSkill& expert();
  // The skill of this name, or null.
  static const BotSkill* find(std::string_view name);
  static std::vector<std::string> names();  // in order of skill, weakest first
};

// A skill's dice: a small generator of its own (splitmix64), seeded from the run's seed.
class SkillDice {
 public:
  explicit SkillDice(uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ull) {}
  float uniform(float lo, float hi);  // in [lo, hi]
  float normal();                     // mean 0, spread 1

 private:
  uint64_t next();
  uint64_t state_;
};

}  // namespace passline
