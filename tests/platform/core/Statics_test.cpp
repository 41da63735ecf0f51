// The registry of named statics: every registered reset runs, once, whichever file registered it.
#include "platform/core/Statics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace snail::test {
namespace {

// What the registered resets count, kept as a named static would be.
struct Counts {
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): what the test's resets count
  static inline int resets = 0;
  static inline int otherResets = 0;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
};

TEST(Statics, ResetAllRunsEachRegisteredResetOnceAndANameKeepsItsFirstReset) {
  Statics::Register("Statics_test counter", [] { ++Counts::resets; });
  Statics::Register("Statics_test counter", [] { ++Counts::otherResets; });  // as a second file including it would
  Counts::resets = Counts::otherResets = 0;
  Statics::ResetAll();
  EXPECT_EQ(Counts::resets, 1);
  EXPECT_EQ(Counts::otherResets, 0);
  EXPECT_THAT(Statics::Names(), testing::Contains("Statics_test counter"));
}

}  // namespace
}  // namespace snail::test
