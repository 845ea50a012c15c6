#pragma once
// Puts the application on the headless renderer and a virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/headless_renderer.h"

namespace norvex::ui::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto renderer = std::make_unique<HeadlessRenderer>();
    ui = renderer.get();
    Application().SetRenderer(std::move(renderer));
    Application().SetClock(std::make_unique<VirtualClock>(1000));
  }
  void TearDown() override { Application().SetRenderer(nullptr); }

  HeadlessRenderer* ui = nullptr;
};

}  // namespace norvex::ui::testing
