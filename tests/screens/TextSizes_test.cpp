// Every text on the screens a player reads is big enough on a small phone: at 1600 × 720 on a
// 6.5-inch screen (0.094 mm a pixel) its capitals stand at least 2.5 mm tall, and the captions and
// hints that stand on the cards without an outline stand out by at least 4.5:1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/ScreenNumber.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/TextLabel.h"
#include "screens/ScreenTable.h"
#include "screens/newprofile/NewProfileScreenBuilder.h"
#include "screens/race/RaceScreenBuilder.h"
#include "screens/versus/VersusScreenBuilder.h"
#include "screens/win/WinScreenBuilder.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

const double kMillimetresPerPixel = 6.5 * 25.4 / std::hypot(1600.0, 720.0);
constexpr double kCapitalsOfSize = 0.7;  // the game's font: capitals 0.7 of the size

double RelativeLuminance(Color c) {
  auto f = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b);
}
double Contrast(Color a, Color b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TextSizes, EveryShownTextIsAtLeastTwoAndAHalfMillimetresTallAt1600By720) {
  HeadlessGame game{HeadlessGameOptions{.registerScreens = RegisterScreens}};
  game.engine().System<Display>().SetSize(1600, 720);
  struct Case {
    int screen;
    void (*prepare)();
  };
  for (Case c : {Case{kHomeScreen, nullptr}, Case{kVersus1PScreen, nullptr}, Case{kVersus2PScreen, nullptr},
                 Case{kNewProfileScreen, nullptr}, Case{kWinScreen, PrepareWinFromCommandLine},
                 Case{kRaceScreen, [] { PrepareRaceFromCommandLine(2); }}}) {
    SCOPED_TRACE("screen " + std::to_string(c.screen));
    if (c.prepare) c.prepare();
    game.screens().LoadNow(c.screen);
    game.Step(60);
    int seen = 0;
    for (TextLabel* label : FindObjectsOfType<TextLabel>()) {
      if (label->text().empty() || !label->gameObject().activeInHierarchy() || !label->enabled()) continue;
      // Interface labels are placed in pixels; the menus' in the main camera's world units.
      const Camera* view = Camera::main();
      const bool interface = label->sortingLayer() == SortingLayers::IdOf("UI");
      const double pixelsPerUnit = interface || !view ? 1.0 : 720.0 / (2.0 * view->orthographicSize());
      const double capitals = label->fontSize() * label->transform().lossyScale().y * pixelsPerUnit * kCapitalsOfSize;
      EXPECT_GE(capitals * kMillimetresPerPixel, 2.5 - 1e-3)
          << label->gameObject().name() << " \"" << label->text() << "\"";
      ++seen;
    }
    EXPECT_GT(seen, 0);
  }
}

TEST(TextContrast, TheCaptionsAndHintsOnTheCardsStandOutByAtLeastFourAndAHalfToOne) {
  // The cards' purple face behind them (as drawn: 119, 87, 179).
  const Color card{119 / 255.0f, 87 / 255.0f, 179 / 255.0f, 1};
  EXPECT_GE(Contrast(VersusLayout::kCaptionColor, card), 4.5) << "SCORE and RANK";
  EXPECT_GE(Contrast(NewProfileLayout::kHintColor, card), 4.5) << "TAP THE NAME TO TYPE IT";
}

}  // namespace
}  // namespace snail::test
