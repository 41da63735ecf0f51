// The game's one gateway to the stored settings and the user file, and the state that outlives a
// screen load: the profile list, the selection, the number of players, the last race's result.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/SnailColor.h"
#include "platform/core/Statics.h"
#include "profiles/Highscore.h"
#include "profiles/ProfileList.h"

namespace snail {

class PrefsManager {
 public:
  PrefsManager() = delete;

  // --- the stored keys ---
  static constexpr const char* kMasterVolumeKey = "master_volume";
  static constexpr const char* kSFXVolumeKey = "sfx_volume";
  static constexpr const char* kMusicVolumeKey = "music_volume";
  static constexpr const char* kDifficultyKey = "difficulty";
  static constexpr const char* kTutorialPassedKey = "tutorial_passed";
  static constexpr const char* kSelectedKeys[2] = {"Selected_0", "Selected_1"};
  static constexpr const char* kLevelUnlockedKeyPrefix = "level_unlocked_";
  static constexpr const char* kLivesKey = "lives";
  static constexpr const char* kColorBlindPaletteKey = "colorblind_palette";

  // --- state that lives as long as the program ---
  // The profile list; replaced by each LoadUserData, so a profile taken from it stops seeing
  // changes after a load (it stays valid).
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): named statics, reset by ResetStatics
  static inline ProfileList playerProfileList;
  // The profile position chosen on side 0 and side 1 of the versus screen.
  static inline std::array<std::int32_t, 2> SelectedProfile{0, 0};
  // Profile positions of the last race's winner and loser; Profile::kComputerPlayerID for the computer.
  static inline std::int32_t CurrentWinner = 0;
  static inline std::int32_t CurrentLoser = 0;
  // What the last race added to the winner's score, divided by 1000.
  static inline double PointsAdded = 0;
  // Human players of the next race (1 or 2); 0 before any selection was saved.
  static inline std::int32_t NumberOfPlayers = 0;
  // In the last race against a friend's phone, the friend's player as this phone raced it (the win
  // screen shows it where a race on one phone shows the computer); none after a race on one phone.
  static inline std::shared_ptr<const Profile> RaceFriend;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
  // Back to a fresh program's values (a new game in the same process).
  static void ResetStatics() {
    playerProfileList = ProfileList();
    SelectedProfile = {0, 0};
    CurrentWinner = CurrentLoser = 0;
    PointsAdded = 0;
    NumberOfPlayers = 0;
    RaceFriend.reset();
  }
  static inline const bool registered_ = Statics::Register("PrefsManager", ResetStatics);

  // --- volumes, difficulty and flags ---
  // Full sound and music volume on a fresh install; keeps what is stored.
  static void FirstRun();
  // Each stores a value in 0 … 1 (both included); anything else is logged as an error and ignored.
  static void SetMasterVolume(float volume);
  static void SetSFXVolume(float volume);
  static void SetMusicVolume(float volume);
  static void SetDifficulty(float difficulty);
  // The stored value; 0 when none is.
  static float GetMasterVolume();
  static float GetSFXVolume();
  static float GetMusicVolume();
  static float GetDifficulty();
  static void SetTutorialPassed(bool isPassed);
  // True only when the stored value is exactly 1.
  static bool GetTutorialPassed();
  // The control games' zones in colours told apart by colour-blind players (blue and orange in
  // place of green and red). True only when the stored value is exactly 1.
  static void SetColorBlindPalette(bool isOn);
  static bool GetColorBlindPalette();
  // Levels go up to the number of screens − 1; beyond that, logged and ignored (false).
  static void UnlockLevel(int level);
  static bool IsLevelUnlocked(int level);
  static void SetLives(int lives);
  static float GetLives();

  // --- profiles ---
  // Loads the list, appends a profile with the next number and saves. An empty name gets a
  // generated one; a name already in the list gets a random number 0 … 999 appended.
  static void NewPlayerProfile(const std::string& profileName, SnailColorType color);
  // Writes a server answer's rank into the first profile of that name, and its score when it is
  // higher than the profile's own (a score only grows; the server may be stale, reset or wrong),
  // and saves; does nothing when no profile has the name.
  static void UpdatePlayerProfile(const Highscore& playerData);

  // --- selections ---
  // Stores sides 0 … NumberOfProfiles − 1 and sets NumberOfPlayers; more than 2 does nothing.
  static void SaveSelectedProfiles(int NumberOfProfiles);
  static void LoadSelectedProfiles();

  // --- the user file ---
  // Makes the file's list the profile list. A missing file changes nothing; an unreadable one is
  // logged and set aside, and the list in memory stays.
  static void LoadUserData();
  // Writes the profile list to the user file (safely: a crash leaves the old or the new file).
  // Another copy of the game may have saved since this one loaded: under the data directory's
  // lock the file is read again first and the profiles it added are appended to the list; a
  // profile only the other copy changed takes its values, one that both changed keeps the higher
  // score, so neither copy's changes are lost.
  static void SaveUserData();
  // Empties the list, deletes every setting, clears the selection and removes the user file.
  static void DeleteUserData();
  // The data directory joined with "/savedUsers.gd".
  static std::filesystem::path UserFilePath();

 private:
  // SaveUserData for a caller that holds the data directory's lock.
  static void SaveHoldingLock();
  static void MergeFromDisk(const ProfileList& disk);
};

}  // namespace snail
