// Engine errors with stable ids: the line starts with the id and its name, the in-memory log
// keeps the id, and every id has its own number and name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"

namespace {

TEST(CoreErrors, ALineCarriesItsIdAtTheStartAndInTheMemoryLog) {
  pl::log::setConsole(false);
  pl::log::clearLines();
  pl::log::error(pl::Err::RayRefused, "Ray cast refused: length {}", 3);
  pl::log::warn("a line without an id");
  ASSERT_EQ(pl::log::lines().size(), 2u);
  const pl::log::Line& line = pl::log::lines()[0];
  EXPECT_EQ(line.id, pl::Err::RayRefused);
  EXPECT_EQ(line.level, pl::log::Level::err);
  EXPECT_EQ(line.text, "E304 ray-refused: Ray cast refused: length 3");
  EXPECT_EQ(pl::log::lines()[1].id, pl::Err::None);
  EXPECT_TRUE(pl::log::has(pl::Err::RayRefused));
  EXPECT_FALSE(pl::log::has(pl::Err::OverlapRefused));
}

TEST(CoreErrors, EveryIdHasItsOwnNameAndAMeaning) {
  std::set<std::string> names;
  int known = 0;
  for (int n = 1; n < 1000; ++n) {
    const auto id = static_cast<pl::Err>(n);
    const pl::ErrInfo& info = pl::errInfo(id);
    if (std::string(info.name) == "unknown") continue;
    ++known;
    EXPECT_EQ(info.id, id) << info.name << " is listed under another id";
    EXPECT_TRUE(names.insert(info.name).second) << "two ids are named " << info.name;
    EXPECT_GT(std::string(info.meaning).size(), 10u) << info.name;
  }
  EXPECT_GT(known, 0);
  EXPECT_STREQ(pl::errInfo(static_cast<pl::Err>(999)).name, "unknown");
}

}  // namespace
