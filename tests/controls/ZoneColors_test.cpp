// Colour-blind play: the zones' two palettes seen through simulated colour blindness, and the
// symbols that tell the zones apart without colour, on the bar and on the wheel's slices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "art/race/RaceArt.h"
#include "common/ZoneColors.h"
#include "controls/PieChartMeshController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "profiles/PrefsManager.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr Matrix kTypical{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIE L*a*b* (D65) of an sRGB colour as a viewer with `vision` sees it.
std::array<double, 3> LabSeen(Color c, const Matrix& vision) {
  const std::array<double, 3> rgb{Linear(c.r), Linear(c.g), Linear(c.b)};
  std::array<double, 3> seen{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) seen[i] += vision[i][j] * rgb[j];
  for (double& v : seen) v = std::clamp(v, 0.0, 1.0);
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Color a, Color b, const Matrix& vision) {
  const auto p = LabSeen(a, vision), q = LabSeen(b, vision);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Vision {
  const char* name;
  const Matrix* matrix;
};
constexpr Vision kVisions[] = {{"protanopia", &kProtanopia},
                               {"deuteranopia", &kDeuteranopia},
                               {"tritanopia", &kTritanopia},
                               {"typical", &kTypical}};

TEST(ZonePalette, TheColourBlindPaletteKeepsForwardAndBackFarApartForEveryKindOfColourBlindness) {
  const ZonePalette& p = ZoneColors::kColorBlind;
  for (const Vision& v : kVisions) {
    SCOPED_TRACE(v.name);
    EXPECT_GE(DeltaE(p.forward, p.back, *v.matrix), 40);
    EXPECT_GE(DeltaE(p.forward, p.neutral, *v.matrix), 40) << "forward and white";
    EXPECT_GE(DeltaE(p.back, p.neutral, *v.matrix), 40) << "back and white";
  }
  // What the palette is for: the usual green and red come close with deuteranopia.
  EXPECT_LT(DeltaE(ZoneColors::kUsual.forward, ZoneColors::kUsual.back, kDeuteranopia), 15);
}

class ColourBlindRace : public RaceFixture {};

// Where on the wheel a copy of a slice's symbol stands, as the dial's clockwise angle from up.
float DialAngleOf(const GameObject& cue) {
  const Vector3 at = cue.transform().localPosition();
  const float degrees = std::atan2(at.x, at.y) * 180 / 3.14159265f;
  return degrees < 0 ? degrees + 360 : degrees;
}

TEST_F(ColourBlindRace, EachForwardAndBackSliceOfTheWheelCarriesItsSymbolInEitherPalette) {
  for (bool colourBlind : {false, true}) {
    SCOPED_TRACE(colourBlind ? "colour-blind palette" : "usual palette");
    PrefsManager::SetColorBlindPalette(colourBlind);
    StartRace();
    const ZonePalette& palette = ZoneColors::For(colourBlind);
    const auto& materials = wheel(0).GetComponentInChildren<MeshRenderer>(true)->materials();
    ASSERT_EQ(materials.size(), 5u);
    EXPECT_EQ(materials[0].color, palette.back);
    EXPECT_EQ(materials[1].color, palette.forward);

    const PieChartMeshController& pie = *wheel(0).GetComponentInChildren<PieChartMeshController>(true);
    ASSERT_EQ(pie.Cues.size(), 3u) << "two red slices and one green";
    int forward = 0;
    for (const Ref<GameObject>& cue : pie.Cues) {
      ASSERT_TRUE(cue);
      const bool isForward = cue->GetComponent<Sprite>()->picture() == RaceArt::ZoneCueMark(RaceArt::ZoneCue::Forward);
      forward += isForward;
      EXPECT_EQ(wheel(0).MyPieColorSet.GetColorByAngles(DialAngleOf(*cue)), isForward ? eColors::Green : eColors::Red);
    }
    EXPECT_EQ(forward, 1);

    // A raised red weight rebuilds the pie; the symbols move with their slices.
    slot(0).StartWheel(0, 40);
    for (const Ref<GameObject>& cue : pie.Cues) {
      const bool isForward = cue->GetComponent<Sprite>()->picture() == RaceArt::ZoneCueMark(RaceArt::ZoneCue::Forward);
      EXPECT_EQ(wheel(0).MyPieColorSet.GetColorByAngles(DialAngleOf(*cue)), isForward ? eColors::Green : eColors::Red);
    }
  }
}

}  // namespace
}  // namespace snail::test
