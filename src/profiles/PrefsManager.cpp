// The game's one gateway to the stored settings and the user file.
#include "profiles/PrefsManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScreenManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/NumberFormat.h"
#include "profiles/NameGenerator.h"
#include "profiles/SelectedProfiles.h"
#include "profiles/UserFile.h"

namespace snail {
namespace {

bool InUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

std::string LevelKey(int level) { return PrefsManager::kLevelUnlockedKeyPrefix + std::to_string(level); }

}  // namespace

void PrefsManager::FirstRun() {
  if (!Settings::HasKey(kSFXVolumeKey)) Settings::SetFloat(kSFXVolumeKey, 1.0f);
  if (!Settings::HasKey(kMusicVolumeKey)) Settings::SetFloat(kMusicVolumeKey, 1.0f);
}

void PrefsManager::SetMasterVolume(float volume) {
  if (InUnitRange(volume))
    Settings::SetFloat(kMasterVolumeKey, volume);
  else
    Log::Error("Master Volume out of range");
}

void PrefsManager::SetSFXVolume(float volume) {
  if (InUnitRange(volume))
    Settings::SetFloat(kSFXVolumeKey, volume);
  else
    Log::Error("SFX Volume out of range");
}

void PrefsManager::SetMusicVolume(float volume) {
  if (InUnitRange(volume))
    Settings::SetFloat(kMusicVolumeKey, volume);
  else
    Log::Error("Music Volume out of range: " + numfmt::Shortest(volume));
}

void PrefsManager::SetDifficulty(float difficulty) {
  if (InUnitRange(difficulty))
    Settings::SetFloat(kDifficultyKey, difficulty);
  else
    Log::Error("Difficulty out of range");
}

float PrefsManager::GetMasterVolume() { return Settings::GetFloat(kMasterVolumeKey); }
float PrefsManager::GetSFXVolume() { return Settings::GetFloat(kSFXVolumeKey); }
float PrefsManager::GetMusicVolume() { return Settings::GetFloat(kMusicVolumeKey); }
float PrefsManager::GetDifficulty() { return Settings::GetFloat(kDifficultyKey); }

void PrefsManager::SetTutorialPassed(bool isPassed) { Settings::SetInt(kTutorialPassedKey, isPassed ? 1 : 0); }
bool PrefsManager::GetTutorialPassed() { return Settings::GetInt(kTutorialPassedKey) == 1; }
void PrefsManager::SetColorBlindPalette(bool isOn) { Settings::SetInt(kColorBlindPaletteKey, isOn ? 1 : 0); }
bool PrefsManager::GetColorBlindPalette() { return Settings::GetInt(kColorBlindPaletteKey) == 1; }

void PrefsManager::UnlockLevel(int level) {
  if (level > Screens::Count() - 1) {
    Log::Error("Trying to unlock level out of range");
    return;
  }
  Settings::SetInt(LevelKey(level), 1);
}

bool PrefsManager::IsLevelUnlocked(int level) {
  if (level > Screens::Count() - 1) {
    Log::Error("Trying to get level out of range");
    return false;
  }
  return Settings::GetInt(LevelKey(level)) == 1;
}

void PrefsManager::SetLives(int lives) { Settings::SetInt(kLivesKey, lives); }
float PrefsManager::GetLives() { return static_cast<float>(Settings::GetInt(kLivesKey)); }

void PrefsManager::NewPlayerProfile(const std::string& profileName, SnailColorType color) {
  // Load, name, append and save as one step against other copies of the game, so two new profiles
  // never get the same number and the name is checked against every profile on disk.
  DataDirectoryLock lock(DataDirectory::Current());
  LoadUserData();
  std::string name = profileName;
  if (name.empty()) {
    name = Assets::NameGenerator::GenerateName();
    Log::Info("Empty Profile Name, Generating");
  }
  // An extension that another profile already has is drawn again: two copies of the game that
  // name a profile alike would otherwise make two profiles of one name.
  const std::string typed = name;
  for (int tries = 0; Assets::NameGenerator::IsNameInProfileList(name); ++tries)
    name = typed + std::to_string(tries < 1000 ? Random::Range(0, 1000) : Random::Range(1000, 1000000000));
  playerProfileList.Add(Profile(name, static_cast<std::int32_t>(color), playerProfileList.Count()));
  Log::Info("Adding User " + name + " to profile list");
  SaveHoldingLock();
}

void PrefsManager::UpdatePlayerProfile(const Highscore& playerData) {
  for (const auto& profile : playerProfileList) {
    if (profile->PlayerProfileName != playerData.username) continue;
    if (playerData.score < profile->PlayerScore)
      Log::Info("The score server holds " + numfmt::Shortest(playerData.score) + " for " + playerData.username +
                ", less than the local " + numfmt::Shortest(profile->PlayerScore) + "; keeping the local score");
    else
      profile->PlayerScore = playerData.score;
    profile->GlobalRank = playerData.rank;
    Log::Info("Updating user data for " + playerData.username + " to profile list");
    SaveUserData();
    return;
  }
}

void PrefsManager::SaveSelectedProfiles(int NumberOfProfiles) {
  if (NumberOfProfiles > static_cast<int>(SelectedProfile.size())) return;
  for (int i = 0; i < NumberOfProfiles; ++i)
    Settings::SetInt(kSelectedKeys[i], SelectedProfile[static_cast<std::size_t>(i)]);
  NumberOfPlayers = NumberOfProfiles;
}

void PrefsManager::LoadSelectedProfiles() {
  SelectedProfile[0] = Settings::GetInt(kSelectedKeys[0]);
  SelectedProfile[1] = Settings::GetInt(kSelectedKeys[1]);
}

std::filesystem::path PrefsManager::UserFilePath() { return UserFile::PathIn(DataDirectory::Current()); }

void PrefsManager::LoadUserData() {
  const auto file = UserFilePath();
  auto result = UserFile::Read(file);
  switch (result.status) {
    case UserFile::ReadResult::Status::Missing:
      return;
    case UserFile::ReadResult::Status::Bad:
      // The caller goes on with the list in memory; the damaged file must not be saved over.
      UserFile::SetAside(file, result.error);
      return;
    case UserFile::ReadResult::Status::Read:
      UserFile::ReportFindings(file, result);
      playerProfileList = std::move(result.list);
      return;
  }
}

void PrefsManager::SaveUserData() {
  DataDirectoryLock lock(DataDirectory::Current());
  SaveHoldingLock();
}

void PrefsManager::SaveHoldingLock() {
  const auto file = UserFilePath();
  auto disk = UserFile::Read(file);
  if (disk.status == UserFile::ReadResult::Status::Bad) UserFile::SetAside(file, disk.error);
  if (disk.status == UserFile::ReadResult::Status::Read) {
    // Damaged since this game last read it: the original is kept beside before it is replaced.
    if (!disk.findings.repairs.empty()) UserFile::ReportFindings(file, disk);
    MergeFromDisk(disk.list);
  }
  if (UserFile::Save(file, playerProfileList)) playerProfileList.MarkStored();
  // Saves killed between writing and renaming leave their temporary files; an hour-old one is
  // no one's save in progress.
  Files::RemoveLeftoverTemporaries(file, 3600);
}

void PrefsManager::MergeFromDisk(const ProfileList& disk) {
  const std::int32_t common = std::min(disk.Count(), playerProfileList.Count());
  for (std::int32_t i = 0; i < common; ++i) {
    Profile& mine = *playerProfileList[static_cast<std::size_t>(i)];
    const Profile& theirs = *disk[static_cast<std::size_t>(i)];
    if (mine.PlayerProfileName != theirs.PlayerProfileName) {
      // Only a reset of one copy's profiles can do this; the list in memory is the newer intent.
      Log::Error("The user file holds " + theirs.Name() + " at position " + std::to_string(i) +
                 " where this game has " + mine.Name() + "; keeping " + mine.Name());
      continue;
    }
    const Profile* stored = playerProfileList.StoredAt(i);
    if (stored && mine.SameRecord(*stored)) {
      // Only the other copy changed this profile since this one last read or wrote the file.
      mine = theirs;
    } else if (!stored || !theirs.SameRecord(*stored)) {
      // Both changed it (each won races with it): a score only grows, so the higher one stays.
      mine.PlayerScore = std::max(mine.PlayerScore, theirs.PlayerScore);
    }
  }
  // Profiles are only ever appended, so those past the end of the list are another copy's new ones.
  for (std::int32_t i = common; i < disk.Count(); ++i)
    playerProfileList.Add(std::make_shared<Profile>(*disk[static_cast<std::size_t>(i)]));
}

void PrefsManager::DeleteUserData() {
  playerProfileList.Clear();
  Settings::DeleteAll();
  SelectedProfiles::CurrentlyCreatingProfile = false;
  SelectedProfile = {0, 0};
  const auto file = UserFilePath();
  if (Files::Exists(file)) {
    Files::Delete(file);
    Log::Info("Deleting User Data from file");
  }
}

}  // namespace snail
