#pragma once
// Steps of a game as the window tests play it: frames of 1/60 s, and a click on a shown button.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace pl::test {

inline void frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(1.0f / 60.0f);
}

inline void click(Engine& e, const char* name) {
  GameObject* go = e.find(name);
  ASSERT_NE(go, nullptr) << name << " is not shown";
  ASSERT_TRUE(e.system<UiSystem>()->click(*go)) << name;
}

}  // namespace pl::test
