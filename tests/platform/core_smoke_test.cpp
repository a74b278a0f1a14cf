/*
 * Checks that an engine runs one frame and finds an object by name.
 */
#include <gtest/gtest.h>
#include "platform/core/engine.h"
TEST(CoreSmoke, Builds) { pl::Engine e; auto& g = e.createObject("a"); e.frame(0.016f); EXPECT_EQ(e.find("a"), &g); }
