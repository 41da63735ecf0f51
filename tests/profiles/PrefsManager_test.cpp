// The settings gateway: ranges and their error lines, defaults, selections, and making profiles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "profiles/UserFile.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Runs the static PrefsManager in a headless game and checks the values in memory, the keys in
// Settings, the user file on disk and the log lines against each other. The profile list and the
// selections are static and outlive a test, so the fixture resets the profile state before and
// after each one; otherwise results would depend on the order of the tests. Some tests write the
// user file directly to act as another copy of the game, whose profiles PrefsManager must merge in
// before it saves. One test forks two real processes instead and does without the fixture.
struct PrefsManagerTest : ::testing::Test {
  // The game's eight screens, empty: the levels' range is the number of screens.
  HeadlessGame game{HeadlessGameOptions{.registerScreens = [](ScreenManager& screens) {
    for (int n = 0; n < 8; ++n) screens.Register(n, "Screen" + std::to_string(n), {});
  }}};
  void SetUp() override { ResetProfileState(); }
  void TearDown() override { ResetProfileState(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& p : PrefsManager::playerProfileList) names.push_back(p->Name());
    return names;
  }
};

TEST_F(PrefsManagerTest, FirstRunSetsFullSoundAndMusicAndNothingElse) {
  PrefsManager::FirstRun();
  EXPECT_EQ(PrefsManager::GetSFXVolume(), 1.0f);
  EXPECT_EQ(PrefsManager::GetMusicVolume(), 1.0f);
  // An unset value reads as 0, so these two show that FirstRun left them alone.
  EXPECT_EQ(PrefsManager::GetMasterVolume(), 0.0f);
  EXPECT_EQ(PrefsManager::GetDifficulty(), 0.0f);
  PrefsManager::SetSFXVolume(0.25f);
  PrefsManager::FirstRun();
  EXPECT_EQ(PrefsManager::GetSFXVolume(), 0.25f) << "a stored volume is kept";
}

TEST_F(PrefsManagerTest, UnitRangeSettersStoreBothEndsAndRejectTheRestWithTheirErrorLine) {
  struct Setter {
    void (*set)(float);
    float (*get)();
    std::string error;
  };
  const Setter setters[] = {
      {PrefsManager::SetMasterVolume, PrefsManager::GetMasterVolume, "Master Volume out of range"},
      {PrefsManager::SetSFXVolume, PrefsManager::GetSFXVolume, "SFX Volume out of range"},
      {PrefsManager::SetMusicVolume, PrefsManager::GetMusicVolume, "Music Volume out of range: 1.01"},
      {PrefsManager::SetDifficulty, PrefsManager::GetDifficulty, "Difficulty out of range"},
  };
  for (const Setter& s : setters) {
    s.set(1.0f);
    EXPECT_EQ(s.get(), 1.0f) << s.error;
    s.set(0.0f);
    EXPECT_EQ(s.get(), 0.0f) << s.error;
    // 0.5 lies away from both ends, so a setter that clamped a bad value instead of refusing it
    // would be caught below.
    s.set(0.5f);
    game.log().Clear();
    s.set(1.01f);
    s.set(-0.01f);
    // NaN compares false with every number, so a check for value < 0 or value > 1 would let it
    // through; the range check has to refuse whatever is not inside.
    s.set(std::nanf(""));
    EXPECT_EQ(s.get(), 0.5f) << s.error << ": the old value stays";
    ASSERT_EQ(game.log().errors().size(), 3u);
    EXPECT_EQ(game.log().errors()[0], s.error);
    // Of the four setters, the one for music puts the value in its line, so its second error
    // differs from its first.
    if (s.set == PrefsManager::SetMusicVolume) {
      EXPECT_EQ(game.log().errors()[1], "Music Volume out of range: -0.01");
    }
  }
}

TEST_F(PrefsManagerTest, TutorialPassedOnlyForAStoredOne) {
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
  PrefsManager::SetTutorialPassed(true);
  EXPECT_TRUE(PrefsManager::GetTutorialPassed());
  EXPECT_EQ(Settings::GetInt("tutorial_passed"), 1);
  // Just a stored 1 counts as passed; another nonzero number does not.
  Settings::SetInt("tutorial_passed", 2);
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
  PrefsManager::SetTutorialPassed(false);
  EXPECT_EQ(Settings::GetInt("tutorial_passed"), 0);
}

TEST_F(PrefsManagerTest, LevelsBeyondTheLastScreenAreRefusedAndLivesReadAsFloat) {
  // Eight screens numbered from 0 make 7 the last level and 8 the first one out of range.
  PrefsManager::UnlockLevel(7);
  EXPECT_TRUE(PrefsManager::IsLevelUnlocked(7));
  EXPECT_EQ(Settings::GetInt("level_unlocked_7"), 1);
  EXPECT_FALSE(PrefsManager::IsLevelUnlocked(3));
  PrefsManager::UnlockLevel(8);
  EXPECT_FALSE(Settings::HasKey("level_unlocked_8"));
  EXPECT_FALSE(PrefsManager::IsLevelUnlocked(8));
  // Two lines for two refused calls: asking about level 3, which is in range but locked, logs
  // nothing.
  EXPECT_THAT(game.log().errors(),
              ElementsAre("Trying to unlock level out of range", "Trying to get level out of range"));
  EXPECT_EQ(PrefsManager::GetLives(), 0.0f);
  PrefsManager::SetLives(3);
  EXPECT_EQ(PrefsManager::GetLives(), 3.0f);
}

TEST_F(PrefsManagerTest, SavingSelectionsStoresOnlyTheSidesInPlay) {
  PrefsManager::SelectedProfile = {4, 5};
  PrefsManager::SaveSelectedProfiles(2);
  // Side 1 now holds 7 in memory and 5 in the settings. Saving for one player must write side 0
  // alone.
  PrefsManager::SelectedProfile = {6, 7};
  PrefsManager::SaveSelectedProfiles(1);
  EXPECT_EQ(PrefsManager::NumberOfPlayers, 1);
  EXPECT_EQ(Settings::GetInt("Selected_0"), 6);
  EXPECT_EQ(Settings::GetInt("Selected_1"), 5) << "a one-player game leaves side 1 as it was";

  PrefsManager::SelectedProfile = {8, 9};
  // The call is refused as a whole: the number of players stays 1, and side 0 keeps its stored 6
  // instead of taking the 8.
  PrefsManager::SaveSelectedProfiles(3);
  EXPECT_EQ(PrefsManager::NumberOfPlayers, 1) << "more sides than there are changes nothing";
  EXPECT_EQ(Settings::GetInt("Selected_0"), 6);

  // Loading reads both sides, not just the one in play, and replaces the 8 and 9 still in memory:
  // 6 comes from the second save, 5 from the first.
  PrefsManager::LoadSelectedProfiles();
  EXPECT_THAT(PrefsManager::SelectedProfile, ElementsAre(6, 5));
}

TEST_F(PrefsManagerTest, AProfileWithoutANameGetsAGeneratedOneAndIsSaved) {
  PrefsManager::NewPlayerProfile("", SnailColorType::Red);
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 1);
  const Profile& made = *PrefsManager::playerProfileList[0];
  // The name is drawn at random, so only its form is checked: one of the words and a number of one
  // or two digits.
  EXPECT_THAT(made.Name(), MatchesRegex("(SNAIL|SLUG|LAZY|SLOW|SLOUCH|STICKY|SLIPPERY|SHELL|CRUNCH|SLIMY)[0-9]{1,2}"));
  EXPECT_EQ(made.SnailColorIndexNumber, 3);
  EXPECT_EQ(made.PlayerID, 0);
  EXPECT_EQ(made.PlayerScore, 0.0f);
  EXPECT_EQ(made.GlobalRank, 0);
  EXPECT_THAT(game.log().texts(),
              ElementsAre("Empty Profile Name, Generating", "Adding User " + made.Name() + " to profile list"));

  // NewPlayerProfile saves by itself: the file already holds the new record without a call to
  // SaveUserData.
  auto onDisk = UserFile::Read(PrefsManager::UserFilePath());
  ASSERT_EQ(onDisk.status, UserFile::ReadResult::Status::Read);
  EXPECT_TRUE(onDisk.list.SameRecords(PrefsManager::playerProfileList));
}

TEST_F(PrefsManagerTest, ADuplicateNameGetsANumberAndTheFirstKeepsItsName) {
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Teal);
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Pink);
  PrefsManager::NewPlayerProfile("anna", SnailColorType::Blue);
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 3);
  EXPECT_EQ(Names()[0], "ANNA");
  // The newcomer gets a number from 0 to 999 without leading zeros. The older profile must keep
  // its name, because server answers are matched to profiles by name.
  EXPECT_THAT(Names()[1], MatchesRegex("ANNA(0|[1-9][0-9]{0,2})"));
  EXPECT_EQ(Names()[2], "anna") << "names compare case-sensitively";
  EXPECT_EQ(PrefsManager::playerProfileList[1]->PlayerID, 1);
  EXPECT_EQ(PrefsManager::playerProfileList[2]->PlayerID, 2);
}

TEST_F(PrefsManagerTest, ANewProfileIsAppendedToTheListOnDiskNotOnlyTheOneInMemory) {
  ProfileList onDisk;
  onDisk.Add(Profile("ANNA", 1, 0));
  onDisk.Add(Profile("BO", 2, 1));
  // Writing the file directly leaves the list in memory empty, so ANNA and BO can only appear
  // there if NewPlayerProfile reads the file before it adds.
  ASSERT_TRUE(UserFile::Save(PrefsManager::UserFilePath(), onDisk));
  PrefsManager::NewPlayerProfile("CAI", SnailColorType::Green);
  EXPECT_THAT(Names(), ElementsAre("ANNA", "BO", "CAI"));
  // The number is the position in the merged list; counted from the empty list in memory it would
  // be 0, the same as ANNA's.
  EXPECT_EQ(PrefsManager::playerProfileList[2]->PlayerID, 2);
}

TEST_F(PrefsManagerTest, AServerAnswerUpdatesTheFirstProfileOfThatNameAndSaves) {
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Teal);
  PrefsManager::NewPlayerProfile("BO", SnailColorType::Teal);
  game.log().Clear();
  PrefsManager::UpdatePlayerProfile(Highscore("BO", 1500.5f, 3));
  EXPECT_EQ(PrefsManager::playerProfileList[1]->PlayerScore, 1500.5f);
  EXPECT_EQ(PrefsManager::playerProfileList[1]->GlobalRank, 3);
  EXPECT_TRUE(game.log().Has("Updating user data for BO to profile list"));
  auto onDisk = UserFile::Read(PrefsManager::UserFilePath());
  EXPECT_EQ(onDisk.list[1]->GlobalRank, 3);

  const auto before = Files::ReadAll(PrefsManager::UserFilePath());
  // With the file gone, a save would bring it back, so its absence below shows that none took
  // place.
  std::filesystem::remove(PrefsManager::UserFilePath());
  game.log().Clear();
  PrefsManager::UpdatePlayerProfile(Highscore("NOBODY", 1, 1));
  // This differs from BO in case alone and still counts as unknown.
  PrefsManager::UpdatePlayerProfile(Highscore("bo", 1, 1));
  EXPECT_TRUE(game.log().texts().empty());
  EXPECT_FALSE(Files::Exists(PrefsManager::UserFilePath())) << "an unknown name saves nothing";
  EXPECT_EQ(PrefsManager::playerProfileList[1]->GlobalRank, 3);
}

TEST_F(PrefsManagerTest, ASaveKeepsTheProfilesAndHigherScoresAnotherCopyOfTheGameSaved) {
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Teal);
  // Another copy of the game, started from the same file, adds a profile and wins a race.
  ProfileList other;
  other.Add(Profile("ANNA", 0, 0, 900));
  other.Add(Profile("BO", 2, 1, 0));
  ASSERT_TRUE(UserFile::Save(PrefsManager::UserFilePath(), other));
  // This copy still holds its old list and wins a smaller race of its own.
  PrefsManager::playerProfileList[0]->PlayerScore = 400;
  // Saving merges the file in first: BO is taken over, and ANNA keeps the higher of 400 and 900.
  // Writing out the list in memory as it stands would lose the other copy's profile and score.
  PrefsManager::SaveUserData();
  EXPECT_THAT(Names(), ElementsAre("ANNA", "BO"));
  EXPECT_EQ(PrefsManager::playerProfileList[0]->PlayerScore, 900);
  auto onDisk = UserFile::Read(PrefsManager::UserFilePath());
  EXPECT_TRUE(onDisk.list.SameRecords(PrefsManager::playerProfileList));
}

TEST_F(PrefsManagerTest, ANameIsCheckedAgainstTheProfilesAnotherCopyOfTheGameSaved) {
  PrefsManager::NewPlayerProfile("BO", SnailColorType::Teal);
  ProfileList other;
  other.Add(Profile("BO", 0, 0));
  other.Add(Profile("ANNA", 2, 1));
  ASSERT_TRUE(UserFile::Save(PrefsManager::UserFilePath(), other));
  // ANNA is in the file but not in memory, so the name must be compared with the merged list; a
  // check against memory alone would make a second ANNA.
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Pink);
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 3);
  EXPECT_THAT(Names()[2], MatchesRegex("ANNA(0|[1-9][0-9]{0,2})"));
}

// Both processes read, change and write one file at the same time. Unless those steps exclude the
// other process, one could write back a list it read before the other's save and so drop a
// profile.
TEST(PrefsManagerProcesses, TwoCopiesOfTheGameAddingProfilesAtOnceLoseNone) {
  TempDir dir;
  constexpr int kEach = 25, kUnnamed = 5;
  std::vector<pid_t> children;
  for (int writer = 0; writer < 2; ++writer) {
    // The fork comes before this test makes an Engine, so each child builds its own, while both
    // use the same data directory.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // One seed for both: their generated names are drawn alike, and still no name is made twice.
      Engine engine(EngineOptions{.seed = 1, .dataDir = dir.path(), .echoLog = false});
      for (int i = 0; i < kEach; ++i) {
        PrefsManager::NewPlayerProfile("W" + std::to_string(writer) + "N" + std::to_string(i), SnailColorType::Teal);
        // In its first five rounds each child also asks for a generated name, so the two compete
        // for the same names as well as for the file.
        if (i < kUnnamed) PrefsManager::NewPlayerProfile("", SnailColorType::Teal);
      }
      // This skips destructors and exit handlers, so the child neither destroys dir, which the
      // parent still needs, nor goes on to run further tests. Each profile must therefore be on
      // disk by the time NewPlayerProfile returns.
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    // Both children must have ended before the file is read, or the counts below could be taken
    // too early. A crash fails the check because it is not a normal exit with status 0.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto onDisk = UserFile::Read(UserFile::PathIn(dir.path()));
  ASSERT_EQ(onDisk.status, UserFile::ReadResult::Status::Read) << onDisk.error;
  std::set<std::string> names;
  for (std::int32_t i = 0; i < onDisk.list.Count(); ++i) {
    EXPECT_EQ(onDisk.list.At(i)->PlayerID, i) << "numbers stay positions";
    names.insert(onDisk.list.At(i)->Name());
  }
  // 2 * (25 + 5) = 60 profiles. This count catches a lost one, and the size of the set below a
  // repeated name.
  EXPECT_EQ(onDisk.list.Count(), 2 * (kEach + kUnnamed));
  EXPECT_EQ(names.size(), 2u * (kEach + kUnnamed)) << "every profile of both copies is there once, no name twice";
}

TEST_F(PrefsManagerTest, DeletingUserDataEmptiesListSettingsSelectionAndFile) {
  PrefsManager::NewPlayerProfile("ANNA", SnailColorType::Teal);
  PrefsManager::FirstRun();
  // These values differ from the ones expected after the deletion, so a reset that did not happen
  // would show.
  PrefsManager::SelectedProfile = {1, 1};
  SelectedProfiles::CurrentlyCreatingProfile = true;
  PrefsManager::DeleteUserData();
  EXPECT_TRUE(PrefsManager::playerProfileList.empty());
  EXPECT_FALSE(Settings::HasKey("sfx_volume"));
  EXPECT_THAT(PrefsManager::SelectedProfile, ElementsAre(0, 0));
  EXPECT_FALSE(SelectedProfiles::CurrentlyCreatingProfile);
  EXPECT_FALSE(Files::Exists(PrefsManager::UserFilePath()));
  EXPECT_TRUE(game.log().Has("Deleting User Data from file"));
  game.log().Clear();
  // Deleting again with nothing left is allowed; the line in the log depends on there being a file
  // to delete.
  PrefsManager::DeleteUserData();
  EXPECT_FALSE(game.log().Has("Deleting User Data from file")) << "no file, no line";
}

TEST_F(PrefsManagerTest, TheUserFileLivesInTheDataDirectory) {
  EXPECT_EQ(PrefsManager::UserFilePath(), game.dataDir() / "savedUsers.gd");
  // Loading before anything was saved is the normal state of a first start, so it must leave an
  // empty list and log no error.
  PrefsManager::LoadUserData();
  EXPECT_TRUE(PrefsManager::playerProfileList.empty()) << "a missing file is no error";
  EXPECT_TRUE(game.log().errors().empty());
}

}  // namespace
}  // namespace snail::test
