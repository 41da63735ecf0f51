// A second game in the same process starts as a fresh program would, whatever the first left behind.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "hazards/BonusManager.h"
#include "layouts/ScreenTable.h"
#include "online/OnlineHighscoreManager.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "race/gameManager.h"
#include "screens/MessageManager.h"
#include "screens/Persistent.h"
#include "support/HeadlessGame.h"
#include "support/race/RaceDriver.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

// Plays a first game up to the end of a race, destroys it, then builds a second one and reads the
// static state the two share. The inner braces matter: the first game has to be gone before the
// second is constructed. No screen is loaded in the second, so what is read there is the state a
// game has right after construction.
TEST(GameStatics, ASecondGameStartsCleanAfterARaceEndedInTheFirst) {
  {
    HeadlessGame first{HeadlessGameOptions{.registerScreens = RegisterScreens}};
    RaceDriver race;
    // A fatal failure inside a helper ends only that helper, so the macro is needed to stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(race.LoadRace(first, RaceSetup{}.first, RaceSetup{}.second, 1, false));
    ASSERT_TRUE(first.StepUntil([] { return gameManager::HasStarted(); }));
    ASSERT_TRUE(first.StepUntil([] { return BonusManager::DoesBonusExist; }));
    SelectedProfiles::CurrentlyCreatingProfile = true;
    SelectedProfiles::CurrentlyCreatingSlot = 1;
    Persistent::is1p = true;
    MessageManager::deliveringMessage = true;
    // The first lane wins; the game ends inside the race's end window, before the win screen.
    Vector3 p = race.snail(0).transform().position();
    // Only x changes, so the snail stays in its lane; the next frame then ends the race.
    race.snail(0).transform().SetPosition({race.controller->FinishLineObject->transform().position().x, p.y, p.z});
    first.Step();
    // These checks show that the first game really left values behind. Without them the
    // expectations on the second game could pass on defaults that were never touched.
    ASSERT_TRUE(gameManager::HasEnded());
    ASSERT_NE(gameManager::WinningProfile, nullptr);
    ASSERT_GT(PrefsManager::PointsAdded, 0);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    ASSERT_NE(OnlineHighscoreManager::Instance(), nullptr);
    ASSERT_NE(Persistent::Live(), nullptr);  // the back button overlay over the race
    ASSERT_FALSE(OnlineHighscoreManager::DeviceID.empty());
  }

  HeadlessGame second{HeadlessGameOptions{.registerScreens = RegisterScreens}};
  EXPECT_FALSE(gameManager::HasStarted());
  EXPECT_FALSE(gameManager::HasEnded());
  EXPECT_EQ(gameManager::WinningProfile, nullptr);
  EXPECT_EQ(gameManager::CombinedScore, 0);
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_EQ(PrefsManager::playerProfileList.Count(), 0);
  // The extra parentheses keep the commas of the array from splitting the macro's arguments.
  EXPECT_EQ(PrefsManager::SelectedProfile, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_EQ(PrefsManager::CurrentWinner, 0);
  EXPECT_EQ(PrefsManager::CurrentLoser, 0);
  EXPECT_EQ(PrefsManager::PointsAdded, 0);
  EXPECT_EQ(PrefsManager::NumberOfPlayers, 0);
  EXPECT_FALSE(SelectedProfiles::CurrentlyCreatingProfile);
  EXPECT_EQ(SelectedProfiles::CurrentlyCreatingSlot, 0);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(OnlineHighscoreManager::Instance(), nullptr);
  EXPECT_TRUE(OnlineHighscoreManager::DeviceID.empty());
  EXPECT_FALSE(Persistent::is1p);
  EXPECT_EQ(Persistent::Live(), nullptr);
  EXPECT_FALSE(MessageManager::deliveringMessage);
}

}  // namespace
}  // namespace snail::test
