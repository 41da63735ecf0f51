// The game's one gateway to the stored settings and the user file.
#include "profiles/PrefsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScreenManager.h"
#include "platform/storage/DataDirectory.h"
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
  std::string name = profileName;
  if (name.empty()) {
    name = Assets::NameGenerator::GenerateName();
    Log::Info("Empty Profile Name, Generating");
  }
  // Checked against the list as it is before the reload below; the extended name is not checked again.
  if (Assets::NameGenerator::IsNameInProfileList(name)) name += std::to_string(Random::Range(0, 1000));
  LoadUserData();
  playerProfileList.Add(Profile(name, static_cast<std::int32_t>(color), playerProfileList.Count()));
  Log::Info("Adding User " + name + " to profile list");
  SaveUserData();
}

void PrefsManager::UpdatePlayerProfile(const Highscore& playerData) {
  for (const auto& profile : playerProfileList) {
    if (profile->PlayerProfileName != playerData.username) continue;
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
      playerProfileList = std::move(result.list);
      return;
  }
}

void PrefsManager::SaveUserData() { UserFile::Save(UserFilePath(), playerProfileList); }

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
