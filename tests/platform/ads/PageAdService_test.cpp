// Ads from the hosting page's hook: started once, shown with the game held still, ended by the page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/PageAdService.h"
#include "platform/core/Engine.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// The page: its calls written down, its ad ended when the test says.
struct FakePage final : PageAdHook {
  // Both pointers lead to variables of the test. The service takes ownership of the page, so the
  // test watches and ends the ad through them.
  std::vector<std::string>* calls;
  std::function<void(Outcome)>* done;
  FakePage(std::vector<std::string>* c, std::function<void(Outcome)>* d) : calls(c), done(d) {}
  bool available() override { return true; }
  void Init(const std::string& gameId, bool testMode) override {
    calls->push_back("init " + gameId + (testMode ? " test" : ""));
  }
  // Only one placement has an ad, which is why asking for AfterWinning yields nothing while
  // IsReady is true.
  bool Ready(const std::string& placementId) override { return placementId == "default"; }
  // Hands the callback to the test instead of calling it, so the ad stays open until the test ends
  // it.
  void Show(const std::string& placementId, std::function<void(Outcome)> end) override {
    calls->push_back("show " + placementId);
    *done = std::move(end);
  }
};

TEST(PageAdService, ShowsThePagesAdWithTheGameHeldStillUntilThePageEndsIt) {
  HeadlessGame game;
  std::vector<std::string> calls;
  std::function<void(PageAdHook::Outcome)> done;
  auto& ads = game.engine().InstallSystem<AdService>(
      std::make_unique<PageAdService>(game.engine(), std::make_unique<FakePage>(&calls, &done)));
  EXPECT_FALSE(ads.IsReady()) << "not before it has started";
  ads.Initialize("g1", true);
  // A second start is ignored: the calls compared at the end hold g1 alone.
  ads.Initialize("g2", false);
  EXPECT_FALSE(ads.GetPlacementContent("AfterWinning").has_value());
  ASSERT_TRUE(ads.IsReady());
  // Both outcomes must release the game, or a failed ad would leave it paused. The second turn
  // also shows that another ad can follow the first.
  for (PageAdHook::Outcome outcome : {PageAdHook::Outcome::Closed, PageAdHook::Outcome::Failed}) {
    ads.Show();
    EXPECT_TRUE(ads.isShowing());
    EXPECT_TRUE(game.engine().clock().paused);
    EXPECT_FALSE(ads.IsReady()) << "one ad at a time";
    game.Step(5);
    // Called between frames, it takes effect at once; the checks below need no further Step.
    done(outcome);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_FALSE(game.engine().clock().paused);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"init g1 test", "show default", "show default"}));
  EXPECT_EQ(game.log().Count("Ad shown: placement default"), 2);
  // Two ads were shown, but only the first was closed; the second ends with the failure line
  // instead.
  EXPECT_EQ(game.log().Count("Ad closed: placement default"), 1);
  EXPECT_TRUE(game.log().HasPart("Ad failed: placement default: the page could not show it"));
}

// The factory still returns an object here, one that reports itself as unavailable, so callers can
// ask it without a null check.
TEST(PageAdService, OutsideTheBrowserThereIsNoPage) { EXPECT_FALSE(MakePageAdHook()->available()); }

}  // namespace
}  // namespace snail::test
