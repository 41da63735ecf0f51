// A second game in the same process starts as a fresh program would, whatever the first left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "audio/AudioManager.h"
#include "hazards/BonusManager.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/core/Statics.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/widgets/MessageManager.h"
#include "screens/widgets/Persistent.h"
#include "support/HeadlessGame.h"
#include "support/race/RaceDriver.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

TEST(GameStatics, ASecondGameStartsCleanAfterARaceEndedInTheFirst) {
  {
    HeadlessGame first{HeadlessGameOptions{.registerScreens = RegisterScreens}};
    RaceDriver race;
    ASSERT_NO_FATAL_FAILURE(race.LoadRace(first, RaceSetup{}.first, RaceSetup{}.second, 1, false));
    ASSERT_TRUE(first.StepUntil([] { return gameManager::HasStarted(); }));
    ASSERT_TRUE(first.StepUntil([] { return BonusManager::DoesBonusExist; }));
    SelectedProfiles::CurrentlyCreatingProfile = true;
    SelectedProfiles::CurrentlyCreatingSlot = 1;
    Persistent::is1p = true;
    MessageManager::deliveringMessage = true;
    // The first lane wins; the game ends inside the race's end window, before the win screen.
    Vector3 p = race.snail(0).transform().position();
    race.snail(0).transform().SetPosition({race.controller->FinishLineObject->transform().position().x, p.y, p.z});
    first.Step();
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

// A static that changes while the game runs (not const, not constexpr, not a function): a member
// (`static inline bool is1p = false;`) or a local (`static std::map<Key, Asset> made;`).
bool DeclaresMutableStatic(const std::string& line) {
  static const std::regex kStatic(R"(^\s*static\s+(inline\s+)?(?!inline\b|const\b|constexpr\b)[^=;{(]+[={;])");
  return std::regex_search(line, kStatic);
}

// Every file of the game that keeps state in statics registers its reset there, and the registered
// resets are the ones ResetGameStatics runs: a new static cannot be left out of a new game's reset.
TEST(GameStatics, EveryFileWithMutableStaticsRegistersItsReset) {
  static const std::regex kRegistration(R"re(Statics::Register\("([^"]+)")re");
  std::set<std::string> registeredInSources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SNAIL_SOURCE_DIR "/src")) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.ends_with("platform/core/Statics.cpp")) continue;
    if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    bool hasStatic = false;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, kRegistration))
        names.insert(match[1]);
      else if (DeclaresMutableStatic(line))
        hasStatic = true;
    }
    EXPECT_TRUE(!hasStatic || !names.empty()) << path << " keeps state in statics but registers no reset";
    registeredInSources.insert(names.begin(), names.end());
  }
  EXPECT_THAT(registeredInSources, testing::ElementsAreArray(Statics::Names()));
}

TEST(GameStatics, TheMutableStaticPatternSeesMembersAndLocalsButNotConstantsOrFunctions) {
  EXPECT_TRUE(DeclaresMutableStatic("  static inline bool is1p = false;"));
  EXPECT_TRUE(DeclaresMutableStatic("  static inline std::array<std::int32_t, 2> SelectedProfile{0, 0};"));
  EXPECT_TRUE(DeclaresMutableStatic("  static std::map<Key, ClipAssetPtr> made;"));
  EXPECT_FALSE(DeclaresMutableStatic("  static constexpr float kFadeTime = 2.0f;"));
  EXPECT_FALSE(DeclaresMutableStatic("  static const PicturePtr picture = Make(\"menu backdrop\", {100, 1});"));
  EXPECT_FALSE(DeclaresMutableStatic("  static inline const bool registered_ = Statics::Register(\"A\", Reset);"));
  EXPECT_FALSE(DeclaresMutableStatic("  static void ResetStatics() { instance.reset(); }"));
  EXPECT_FALSE(DeclaresMutableStatic("  static std::string Md5Sum(const std::string& strToEncrypt);"));
}

}  // namespace
}  // namespace snail::test
