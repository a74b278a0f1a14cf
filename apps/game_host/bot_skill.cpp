#include "apps/game_host/bot_skill.h"

#include <cmath>
#include <iterator>

namespace passline {

namespace {

// Weakest first. The beginner reacts slowly, draws the straight line it sees and bends it
// aside after each failure; the casual player sees where the sweeps and runners are going but
// looks at only a few bows and waits a little for a gap; the expert searches every curve and
// waits as long as it takes.
constexpr BotSkill kSkills[] = {
    {.name = "beginner",
     .reactionMin = 0.3f,
     .reactionMax = 3.5f,
     .style = BotSkill::PathStyle::Straight,
     .aimNoise = 0.05f,
     .foresight = false,
     .patience = 0,
     .retryBend = 0.25f,
     .meterError = 0.12f,
     .tries = 6},
    {.name = "casual",
     .reactionMin = 0.2f,
     .reactionMax = 1.5f,
     .style = BotSkill::PathStyle::Bowed,
     .aimNoise = 0.03f,
     .foresight = true,
     .patience = 2.0f,
     .retryBend = 0,
     .meterError = 0.06f,
     .tries = 8},
    {.name = "expert"},
};

}  // namespace

const BotSkill& BotSkill::expert() { return kSkills[std::size(kSkills) - 1]; }

const BotSkill* BotSkill::find(std::string_view name) {
  for (const BotSkill& s : kSkills)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> BotSkill::names() {
  std::vector<std::string> out;
  for (const BotSkill& s : kSkills) out.emplace_back(s.name);
  return out;
}

uint64_t SkillDice::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float SkillDice::uniform(float lo, float hi) {
  const double u = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
  return static_cast<float>(lo + (hi - lo) * u);
}

float SkillDice::normal() {
  // Box-Muller; the first uniform kept off zero.
  const double u1 = (static_cast<double>(next() >> 11) + 1.0) / (static_cast<double>(1ull << 53) + 1.0);
  const double u2 = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
  return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

}  // namespace passline
