// The bot's button finder must give what the engine's own find gives, frame after frame, while
// objects come, go, hide and share names, and across a scene built again.
#include <gtest/gtest.h>

#include "apps/game_host/named_objects.h"

namespace passline {
namespace {

TEST(NamedObjects, FindsWhatTheEngineFindsAsObjectsComeAndGo) {
  pl::Engine engine;
  NamedObjects named({"RetryBtn", "NextBtn"});
  auto same = [&](const char* step) {
    for (const char* name : {"RetryBtn", "NextBtn", "PlayBtn"})
      EXPECT_EQ(named.find(engine, name), engine.find(name)) << step << ": " << name;
  };
  same("an empty scene");
  pl::GameObject& first = engine.createObject("RetryBtn");
  engine.createObject("PlayBtn");
  same("a button joins");
  pl::GameObject& second = engine.createObject("RetryBtn");
  first.setActive(false);
  same("the first of two hides: the second is found");
  first.setActive(true);
  same("it shows again: the first is found again");
  engine.destroy(first);
  same("destroyed, before it is removed");
  engine.frame(1.0f / 60);
  same("removed");
  engine.destroy(second);
  engine.frame(1.0f / 60);
  pl::GameObject& again = engine.createObject("RetryBtn");  // as many objects as before, a new newest
  same("one left and another came in the same frame");
  EXPECT_EQ(named.find(engine, "RetryBtn"), &again);
  engine.createObject("NextBtn").setActive(false);
  same("a hidden button");
}

}  // namespace
}  // namespace passline
