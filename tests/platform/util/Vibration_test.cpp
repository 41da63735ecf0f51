// The device's vibration, as a headless run records it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/util/Vibration.h"
#include "support/HeadlessGame.h"

namespace snail {
namespace {

TEST(Vibration, CountsEachBuzzAndPassesItToTheMotor) {
  test::HeadlessGame game;
  int buzzes = 0;
  game.engine().System<Vibration>().SetMotor([&] { ++buzzes; });
  Vibration::Vibrate();
  Vibration::Vibrate();
  EXPECT_EQ(game.engine().System<Vibration>().requests(), 2);
  EXPECT_EQ(buzzes, 2);

  test::HeadlessGame other;  // each engine has its own device
  EXPECT_EQ(other.engine().System<Vibration>().requests(), 0);
}

}  // namespace
}  // namespace snail
