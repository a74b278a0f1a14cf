// Level drafts: every draft is a level file the catalogue accepts and reads back as drawn,
// keeps to the ideas it is allowed, and grows harder with the difficulty asked for.
#include <gtest/gtest.h>

#include "apps/playtest/level_proposer.h"
#include "apps/playtest/playtest_report.h"
#include "content/templates.h"
#include "level/level_catalogue.h"

namespace passline::playtest {
namespace {

TEST(LevelProposer, DraftsAreValidFilesThatReadBackAsDrawn) {
  for (double difficulty : {0.0, 0.5, 1.0})
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      DraftKnobs knobs;
      knobs.difficulty = difficulty;
      const LevelData drawn = draftLevel(seed, knobs);
      const std::string text = levelFileText(drawn);
      LevelData read;
      std::string error;
      ASSERT_TRUE(parseLevel(text, read, error, content::templateFacts())) << error << "\n" << text;
      EXPECT_EQ(levelFileText(read), text) << "seed " << seed;
      EXPECT_EQ(mechanicsOf(read), mechanicsOf(drawn));
      EXPECT_EQ(levelFileText(draftLevel(seed, knobs)), text) << "the same seed draws the same level";
      // The last pass player stands before the penalty spot, on the pitch the file lays.
      const float lastPass = (read.PlayersInfo.size() - 2) * read.distancebetweenplayer;
      EXPECT_LE(lastPass + 3, read.PlayAreaLength * 4.0f) << text;
    }
}

TEST(LevelProposer, DraftsKeepToTheirIdeasAndGrowWithTheDifficulty) {
  const std::vector<std::vector<std::string>> allowed = {{"runner"}, {"guard", "barrel"}, {"hurdle"}};
  for (const auto& ideas : allowed)
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      DraftKnobs knobs;
      knobs.difficulty = 0.8;
      knobs.mechanics = ideas;
      for (const std::string& m : mechanicsOf(draftLevel(seed, knobs)))
        EXPECT_NE(std::find(ideas.begin(), ideas.end(), m), ideas.end()) << m << " drawn, seed " << seed;
    }
  auto people = [](double difficulty) {
    size_t n = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      DraftKnobs knobs;
      knobs.difficulty = difficulty;
      const LevelData l = draftLevel(seed, knobs);
      n += l.PlayersInfo.size() + l.OpponentPlayersInfo.size();
    }
    return n;
  };
  EXPECT_LT(people(0.1), people(0.9)) << "harder drafts hold more passes and defenders";
}

}  // namespace
}  // namespace passline::playtest
