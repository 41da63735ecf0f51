// Scalar motion helpers.
#include <gtest/gtest.h>

#include "platform/core/Mathf.h"

namespace snail::test {
namespace {

// Checks PingPong against points on its wave, and SmoothDamp over 120 steps of a sixtieth of a
// second.
TEST(Mathf, PingPongRisesAndFalls) {
  // A full wave is 2 * 134 = 268 long, so 201 gives 268 - 201 = 67 and 300 gives 300 - 268 = 32.
  const std::vector<std::pair<float, float>> cases = {{0, 0}, {67, 67}, {134, 134}, {201, 67}, {268, 0}, {300, 32}};
  for (auto [v, expected] : cases) EXPECT_NEAR(Mathf::PingPong(v, 134), expected, 1e-3) << v;
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float x = 0, v = 0;
  float last = 0;
  for (int i = 0; i < 120; ++i) {
    x = Mathf::SmoothDamp(x, 100, v, 0.2f, 1.0f / 60);
    EXPECT_GE(x, last);
    EXPECT_LE(x, 100);
    last = x;
  }
  EXPECT_NEAR(x, 100, 0.01);
}

}  // namespace
}  // namespace snail::test
