// The ad pacer: one request in ShowEvery shows an ad, when the service has one ready.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "support/FakeAdService.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

class AdPacing : public ::testing::Test {
 protected:
  AdPacing() { AdManager::ResetStatics(); }
  ~AdPacing() override { AdManager::ResetStatics(); }

  // A manager on a screen of its own, after its first frame. Once per test: a screen number is
  // built by its first builder.
  AdManager& Manager(int showEvery = 2) {
    game.LoadBuiltScreen(1, [showEvery] {
      auto& manager = CreateGameObject("AdManager").AddComponent<AdManager>();
      manager.gameId = "game-7";
      manager.ShowEvery = showEvery;
    });
    game.Step();
    EXPECT_NE(AdManager::Instance(), nullptr);
    return *AdManager::Instance();
  }
  // One request, and the ad closed again if it showed.
  void Request(AdManager& manager) {
    manager.ShowAd();
    ads.CloseAd();
  }

  HeadlessGame game;
  FakeAdService& ads = FakeAdService::Install(game.engine());
};

class AdPacingTable : public AdPacing,
                      public ::testing::WithParamInterface<std::tuple<int, std::vector<bool>, std::vector<int>>> {};

// ShowEvery, the service's readiness at each request, the requests (from 1) that showed an ad.
INSTANTIATE_TEST_SUITE_P(Requests, AdPacingTable,
                         ::testing::Values(
                             // Two wins after a start: one ad, at the second.
                             std::make_tuple(2, std::vector<bool>{true, true, true, true}, std::vector<int>{2, 4}),
                             // Not ready at the second: the third shows, and the count starts again from there.
                             std::make_tuple(2, std::vector<bool>{true, false, true, true, true},
                                             std::vector<int>{3, 5}),
                             std::make_tuple(1, std::vector<bool>{true, false, true}, std::vector<int>{1, 3}),
                             std::make_tuple(0, std::vector<bool>{true, true, true, true}, std::vector<int>{}),
                             std::make_tuple(-1, std::vector<bool>{true, true}, std::vector<int>{})));

TEST_P(AdPacingTable, StartsTheServiceAndShowsAtEveryShowEveryThRequest) {
  const auto& [showEvery, ready, expected] = GetParam();
  AdManager& manager = Manager(showEvery);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_EQ(ads.gameId(), "game-7");
  EXPECT_TRUE(ads.testMode());
  std::vector<int> shownAt;
  for (std::size_t i = 0; i < ready.size(); ++i) {
    ads.ready = ready[i];
    const std::size_t before = ads.shows.size();
    Request(manager);
    if (ads.shows.size() > before) shownAt.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(shownAt, expected);
  for (const std::string& placement : ads.shows) EXPECT_EQ(placement, AdService::kDefaultPlacement);
}

TEST_F(AdPacing, ACopyFromALaterScreenRemovesItselfWithoutStartingOrCountingAgain) {
  AdManager& first = Manager();
  Request(first);  // the first request of two: none shown, one left
  // The next screen brings its own manager along.
  game.screens().Register(2, "Next", [] { CreateGameObject("AdManager").AddComponent<AdManager>().ShowEvery = 5; });
  game.screens().LoadNow(2);
  game.Step(2);
  EXPECT_EQ(AdManager::Instance(), &first);
  EXPECT_EQ(FindObjectsOfType<AdManager>().size(), 1u);
  EXPECT_EQ(ads.initializations, 1);
  EXPECT_EQ(first.AdFreqCounter, 1);
  Request(first);
  EXPECT_EQ(ads.shows.size(), 1u);
}

TEST_F(AdPacing, ShowAdWhenReadyWaitsInQuarterSecondsThenShowsItsPlacement) {
  AdManager& manager = Manager();
  ads.ready = false;
  manager.StartCoroutine(manager.ShowAdWhenReady());
  ads.readyChecks = 0;
  game.Step(60);  // one second: four more checks
  EXPECT_EQ(ads.readyChecks, 4);
  EXPECT_TRUE(ads.shows.empty());
  ads.ready = true;
  game.Step(16);
  ASSERT_EQ(ads.shows, std::vector<std::string>{"AfterWinning"});
  EXPECT_EQ(manager.AdFreqCounter, 2);  // the counter is the requests' alone
  EXPECT_TRUE(game.log().HasPart("Ad shown: placement AfterWinning"));
}

TEST_F(AdPacing, ShowAdWhenReadyGivesUpOnAPlacementWithNoAd) {
  AdManager& manager = Manager();
  manager.placementId = "Missing";
  manager.StartCoroutine(manager.ShowAdWhenReady());
  game.Step(30);
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_FALSE(ads.isShowing());
}

}  // namespace
}  // namespace snail::test
