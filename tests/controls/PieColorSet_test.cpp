// The colour wheel's weighted colours: boundaries, the colour a dial angle reports, copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/PieColorSet.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Checks how weights become boundaries on a 360° dial and how an angle is turned back into a
// colour. Each boundary is the running sum of the weights so far, over the total, times 360. The
// set's own colours tell it when their weight changes, so boundaries follow at once, and copies
// must keep that link to themselves.
std::vector<float> Boundaries(const PieColorSet& set) {
  std::vector<float> out;
  for (const PieColor& color : set.MyPieColors()) out.push_back(color.PieSliceBoundaryMax());
  return out;
}

TEST(PieColorSet, DefaultSetIsRedGreenRedYellowWhiteWithBoundariesUpTo360) {
  PieColorSet set;
  std::vector<eColors> names;
  for (const PieColor& color : set.MyPieColors()) names.push_back(color.EColorName());
  EXPECT_THAT(names, ElementsAre(eColors::Red, eColors::Green, eColors::Red, eColors::Yellow, eColors::White));
  EXPECT_FLOAT_EQ(set.GetSumOfProbabilities(), 120);
  EXPECT_THAT(Boundaries(set), Pointwise(FloatNear(1e-3f), {60.0f, 120.0f, 180.0f, 180.0f, 360.0f}));
}

TEST(PieColorSet, ReportsTheFirstColourWhoseBoundaryReachesTheAngle) {
  PieColorSet set;
  struct Case {
    float angle;
    eColors expected;
  };
  // An angle of 360 counts as 0 and gives red, although white's boundary is 360, and 420 gives the
  // same as 60. A negative angle is not turned round: -30 would be 330, which is white, but it is
  // below the first boundary and gives red. Yellow weighs 0 and shares the boundary 180 with the
  // red before it, so that red is found first.
  for (Case c :
       {Case{0, eColors::Red}, Case{360, eColors::Red}, Case{30, eColors::Red}, Case{60, eColors::Red},
        Case{60.5f, eColors::Green}, Case{120, eColors::Green}, Case{150, eColors::Red}, Case{180, eColors::Red},
        Case{180.5f, eColors::White}, Case{359, eColors::White}, Case{-30, eColors::Red}, Case{420, eColors::Red}})
    EXPECT_EQ(set.GetColorByAngles(c.angle), c.expected) << "angle " << c.angle;
}

TEST(PieColorSet, RaisingAWeightThroughItsPropertyMovesTheBoundaries) {
  PieColorSet set;
  set.MyPieColors()[2].SetColorProbability(22.5f);
  set.MyPieColors()[0].SetColorProbability(22.5f);
  // The total is now 125: 22.5 / 125 of 360 is 64.8, and 20 / 125 adds 57.6 to reach 122.4.
  EXPECT_THAT(Boundaries(set), Pointwise(FloatNear(1e-3f), {64.8f, 122.4f, 187.2f, 187.2f, 360.0f}));
}

TEST(PieColorSet, ACopyListensToItsOwnWeightsOnly) {
  PieColorSet original;
  PieColorSet copy = original;
  copy.MyPieColors()[4].SetColorProbability(0);  // white gone: 60 red, 60 green... over 60 total
  EXPECT_THAT(Boundaries(copy), Pointwise(FloatNear(1e-3f), {120.0f, 240.0f, 360.0f, 360.0f, 360.0f}));
  EXPECT_THAT(Boundaries(original), Pointwise(FloatNear(1e-3f), {60.0f, 120.0f, 180.0f, 180.0f, 360.0f}));
  // Assignment has to link the colours to the set assigned to, or the next change would leave
  // these boundaries at 120, 240, 360.
  original = copy;
  original.MyPieColors()[3].SetColorProbability(60);  // yellow joins in the assigned set
  EXPECT_THAT(Boundaries(original), Pointwise(FloatNear(1e-3f), {60.0f, 120.0f, 180.0f, 360.0f, 360.0f}));
}

TEST(PieColorSet, AnAddedColourCarriesNoListenerAndAnEmptySetReportsWhite) {
  PieColorSet set;
  set.AddColor(PieColor(eColors::Yellow, 120));
  EXPECT_FLOAT_EQ(set.GetSumOfProbabilities(), 240);
  set.MyPieColors().back().SetColorProbability(0);  // no recomputation: boundaries stay as they were
  EXPECT_FLOAT_EQ(set.MyPieColors()[4].PieSliceBoundaryMax(), 360);

  set.MyPieColors().clear();
  set.SetPieSlicesBoundaries();
  EXPECT_FLOAT_EQ(set.GetSumOfProbabilities(), 0);
  // With no colour to match, white is the fallback.
  EXPECT_EQ(set.GetColorByAngles(10), eColors::White);
}

}  // namespace
}  // namespace snail::test
