#pragma once
// One game window shared by the tests that draw: an engine with every system and the front
// end on it, opened on the X display (Xvfb) or on SDL's offscreen driver. Tests skip with the
// reason when no window can be opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "frontend/screenshot.h"
#include "platform/core/engine.h"

namespace pl::test {

class WindowTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 540, kHeight = 960;

 protected:
  void SetUp() override;
  void TearDown() override;

  Engine& engine();
  FrontEnd& frontEnd();
  // Runs one frame of 1/60 s, draws it and returns the picture (also written into the folder
  // PASSLINE_TEST_PICTURES names, when set).
  Picture frameAndCapture();
};

}  // namespace pl::test
