// Filters whose strength shows nothing cost no pass; any strength that shows keeps its pass.
#include "platform/backend/gles2/FilterSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace snail::test {
namespace {

// Each case sets up one filter, runs it through WithoutIdlePasses() and asks whether any pass is
// left. The cases come in pairs around the point where a filter starts to show.
TEST(FilterSettings, PassesThatShowNothingAreSkippedAndTheRestKept) {
  struct Case {
    std::string what;
    // Changes only the fields a case names; the rest keep their defaults. "aberration alone" is
    // therefore kept because of the default chromaticAberration, and a new default could flip such
    // a case.
    std::function<void(FilterSettings&)> set;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"greyscale at amount 0", [](FilterSettings& f) { f.greyscale = true, f.greyscaleAmount = 0; }, false},
      {"greyscale at amount 0.35", [](FilterSettings& f) { f.greyscale = true, f.greyscaleAmount = 0.35f; }, true},
      {"vignette without darkening or aberration",
       [](FilterSettings& f) { f.vignette = true, f.vignetteIntensity = 0, f.chromaticAberration = 0; }, false},
      {"aberration alone", [](FilterSettings& f) { f.vignette = true, f.vignetteIntensity = 0; }, true},
      {"bloom at intensity 0", [](FilterSettings& f) { f.bloom = true, f.bloomIntensity = 0; }, false},
      {"bloom whose threshold passes nothing", [](FilterSettings& f) { f.bloom = true, f.bloomThreshold = 1; }, false},
      {"bloom", [](FilterSettings& f) { f.bloom = true; }, true},
      {"lens flares at the thresholds of 4 the race keeps while it runs",
       [](FilterSettings& f) { f.lensFlares = true, f.lensBloomThreshold = 4, f.lensFlareThreshold = 4; }, false},
      {"lens flares with only the flares passing",
       [](FilterSettings& f) { f.lensFlares = true, f.lensBloomThreshold = 4; }, true},
      {"lens flares at intensity 0 with only their bloom passing",
       [](FilterSettings& f) { f.lensFlares = true, f.lensFlareIntensity = 0; }, true},
  };
  for (const Case& c : cases) {
    // A fresh object per case, so a filter switched on by one case cannot keep any() true in the
    // next.
    FilterSettings f;
    c.set(f);
    // any() answers for all filters together, so a case that switched on two could not tell which
    // one survived.
    EXPECT_EQ(f.WithoutIdlePasses().any(), c.kept) << c.what;
  }
}

}  // namespace
}  // namespace snail::test
