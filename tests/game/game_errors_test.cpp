// The game's warnings and errors have ids beside the engine's: each subsystem's table in its own
// hundred from 1000 up, names no other id has, and lines that read like the engine's.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads_analytics/ads_errors.h"
#include "content/content_errors.h"
#include "level/level_errors.h"
#include "platform/core/log.h"
#include "rewards/rewards_errors.h"
#include "session/session_errors.h"
#include "shot/shot_errors.h"

namespace passline {
namespace {

// The set of taken names is filled with the engine's own before the tables are walked, so a game
// name fails if it repeats an engine name, another table's name or one in its own table.
TEST(GameErrors, EachTableHoldsOneHundredAboveTheEnginesAndNoNameTwice) {
  std::set<std::string> names;
  for (int n = 1; n < pl::kFirstGameErr; ++n) names.insert(pl::errInfo(static_cast<pl::Err>(n)).name);
  // Numbers without a row of their own share this filler name, so it must not count as taken.
  names.erase("unknown");
  std::set<int> hundreds;
  for (std::span<const pl::ErrInfo> table : pl::registeredErrors()) {
    // Integer division drops the last two digits, so 1101 gives 11. The first row sets the hundred
    // for its whole table, which therefore needs at least one row.
    const int hundred = static_cast<int>(table.front().id) / 100;
    EXPECT_TRUE(hundreds.insert(hundred).second) << "two tables share the " << hundred << "xx ids";
    for (const pl::ErrInfo& e : table) {
      EXPECT_GE(static_cast<int>(e.id), pl::kFirstGameErr) << e.name;
      EXPECT_EQ(static_cast<int>(e.id) / 100, hundred) << e.name << " is outside its table's hundred";
      EXPECT_TRUE(names.insert(e.name).second) << "two ids are named " << e.name;
      EXPECT_EQ(pl::errInfo(e.id).name, e.name) << "the look-up finds the row";
      EXPECT_GT(std::string(e.meaning).size(), 10u) << e.name;
    }
  }
}

TEST(GameErrors, AGameLineCarriesItsIdAndNameLikeAnEngineLine) {
  pl::log::setConsole(false);
  // The log outlives a single test, and lines left by an earlier one would break the count of one
  // below.
  pl::log::clearLines();
  pl::log::warn(err::LevelOrderRefit, "The saved level order does not fit the {} levels", 3);
  ASSERT_EQ(pl::log::lines().size(), 1u);
  EXPECT_EQ(pl::log::lines()[0].text, "E1101 level-order-refit: The saved level order does not fit the 3 levels");
  EXPECT_TRUE(pl::log::has(err::LevelOrderRefit));
  EXPECT_FALSE(pl::log::has(err::NoLevelToStart));
}

}  // namespace
}  // namespace passline
