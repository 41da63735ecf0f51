// The key-value settings: typed values by key, kept across restarts, and a damaged file set aside.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

// Checks the settings both through the static Settings calls, which work while an engine is alive,
// and through SettingsStore objects opened directly on the file. EngineOn starts an engine on a
// given directory, so destroying one engine and making another on the same directory plays a
// restart. Changes live in memory until a frame ends, Save is called or the engine goes away, and
// a separate store on the same path shows what really reached the disk.
std::unique_ptr<Engine> EngineOn(const TempDir& dir) {
  EngineOptions options;
  options.dataDir = dir.path();
  options.echoLog = false;
  return std::make_unique<Engine>(options);
}

// The stream is a temporary that closes at the end of the statement, so the whole text is in the
// file before anything opens it.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, ValuesSurviveARestartOnTheSameDataDirectory) {
  TempDir dir;
  {
    // Neither Save nor Tick is called in this block, so the values must be written when the engine
    // is destroyed at its end.
    auto engine = EngineOn(dir);
    Settings::SetInt("tutorial_passed", 1);
    Settings::SetFloat("sfx_volume", 0.1f);
    Settings::SetString("name", "ÅSA");
    Settings::SetInt("gone", 5);
    Settings::DeleteKey("gone");
    EXPECT_EQ(Settings::GetInt("tutorial_passed"), 1) << "a write takes effect for reads at once";
  }
  auto engine = EngineOn(dir);
  EXPECT_EQ(Settings::GetInt("tutorial_passed"), 1);
  // The comparison is exact: the text in the file has to read back as the very same float.
  EXPECT_EQ(Settings::GetFloat("sfx_volume"), 0.1f);
  EXPECT_EQ(Settings::GetString("name"), "ÅSA");
  EXPECT_FALSE(Settings::HasKey("gone"));
}

TEST(SettingsStore, MissingKeysAndKeysOfAnotherTypeReadAsZeroOrEmpty) {
  TempDir dir;
  auto engine = EngineOn(dir);
  Settings::SetFloat("volume", 0.5f);
  EXPECT_FALSE(Settings::HasKey("never"));
  EXPECT_EQ(Settings::GetInt("never"), 0);
  EXPECT_EQ(Settings::GetFloat("never"), 0.0f);
  EXPECT_EQ(Settings::GetString("never"), "");
  EXPECT_TRUE(Settings::HasKey("volume"));
  // The key exists but holds a float, so the getters for the other types answer with their own
  // empty value.
  EXPECT_EQ(Settings::GetInt("volume"), 0);
  EXPECT_EQ(Settings::GetString("volume"), "");
}

TEST(SettingsStore, DeleteAllEmptiesTheStoreOnDiskToo) {
  TempDir dir;
  {
    auto engine = EngineOn(dir);
    Settings::SetInt("a", 1);
    Settings::SetFloat("b", 1.0f);
    // Saving first puts both keys in the file; had DeleteAll cleared memory alone, the second
    // engine would find them again.
    ASSERT_TRUE(Settings::Save());
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("a"));
  }
  auto engine = EngineOn(dir);
  EXPECT_FALSE(Settings::HasKey("a"));
  EXPECT_FALSE(Settings::HasKey("b"));
}

TEST(SettingsStore, WritesReachTheFileAtTheEndOfTheFrame) {
  TempDir dir;
  auto engine = EngineOn(dir);
  Settings::SetInt("lives", 3);
  const auto file = dir.path() / SettingsStore::kFileName;
  // Setting a value does not touch the disk yet; the Tick below does the writing.
  EXPECT_FALSE(Files::Exists(file));
  engine->Tick(1.0f / 60);
  ASSERT_TRUE(Files::Exists(file));
  EXPECT_EQ(SettingsStore(file).GetInt("lives"), 3);
}

TEST(SettingsStore, AFailingDiskIsReportedOnceAndTheValueReachesItWhenItWorksAgain) {
  TempDir dir;
  auto engine = EngineOn(dir);
  // Declared after the engine, so it is destroyed first, while the engine's log still exists.
  LogCapture log(engine->log());
  const auto file = dir.path() / SettingsStore::kFileName;
  // A directory in the file's place makes every write fail until it goes.
  std::filesystem::create_directories(file / "in-the-way");
  Settings::SetFloat("sfx_volume", 0.5f);
  // Ten frames pass with the value still unsaved, yet a single error is expected rather than one
  // for each frame.
  for (int frame = 0; frame < 10; ++frame) engine->Tick(1.0f / 60);
  EXPECT_EQ(log.errors().size(), 1u);
  std::filesystem::remove_all(file);
  // No setter is called again: the value from before the failure must still be waiting to be
  // written.
  engine->Tick(1.0f / 60);
  EXPECT_EQ(SettingsStore(file).GetFloat("sfx_volume"), 0.5f);
  EXPECT_TRUE(log.HasPart("Saved the settings file"));
}

TEST(SettingsStore, TwoCopiesOfTheGameKeepEachOthersSettings) {
  TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  // Both stores open before either saves, so neither has the other's keys in memory.
  SettingsStore first(file), second(file);
  first.SetFloat("sfx_volume", 0.5f);
  ASSERT_TRUE(first.Save());
  second.SetInt("tutorial_passed", 1);
  second.SetFloat("music_volume", 0.25f);
  // The second store never saw sfx_volume, so its save has to take in what the file holds instead
  // of replacing it.
  ASSERT_TRUE(second.Save());
  first.SetFloat("music_volume", 0.75f);
  // The file now has music_volume 0.25 and this store has changed it to 0.75. The changed key
  // wins, while tutorial_passed, untouched here, comes in from the file.
  ASSERT_TRUE(first.Save());
  SettingsStore after(file);
  EXPECT_EQ(after.GetFloat("sfx_volume"), 0.5f);
  EXPECT_EQ(after.GetInt("tutorial_passed"), 1) << "the other copy's key stays";
  EXPECT_EQ(after.GetFloat("music_volume"), 0.75f) << "the key changed last wins";
  EXPECT_EQ(first.GetInt("tutorial_passed"), 1) << "and the first copy now reads it";
}

TEST(SettingsStore, ADamagedFileIsLoggedMovedAsideWithoutOverwritingAndReplacedByAnEmptyStore) {
  TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  // The three cases are JSON cut short, valid JSON that is an array instead of an object, and an
  // empty file.
  for (std::string_view damaged : {"{\"sfx_volume\": 0.5", "[1, 2]", ""}) {
    // This replaces the good file that the previous round's engine left when it was destroyed at
    // the end of the loop body.
    WriteFile(file, damaged);
    auto engine = EngineOn(dir);
    LogCapture log(engine->log());
    EXPECT_EQ(Settings::GetFloat("sfx_volume"), 0.0f);
    ASSERT_EQ(log.errors().size(), 1u) << damaged;
    EXPECT_NE(log.errors()[0].find("The settings file " + file.string() + " is damaged"), std::string::npos)
        << log.errors()[0];
    Settings::SetFloat("sfx_volume", 1.0f);
  }
  // Each damaged file went to its own name beside the store.
  EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.bad"), "{\"sfx_volume\": 0.5");
  EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.bad-2"), "[1, 2]");
  EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.bad-3"), "");
  EXPECT_EQ(SettingsStore(file).GetFloat("sfx_volume"), 1.0f) << "the game went on and saved";
}

TEST(SettingsStore, AValueOfAnUnknownKindReadsAsMissingAndTheRestIsKept) {
  TempDir dir;
  const auto file = dir.path() / SettingsStore::kFileName;
  // An array is no setting type, and 1e300 is far beyond the largest float, about 3.4e38.
  WriteFile(file, R"({"lives": 2, "odd": [1], "big": 1e300, "music_volume": 0.25})");
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("lives"), 2);
  EXPECT_EQ(store.GetFloat("music_volume"), 0.25f);
  EXPECT_FALSE(store.HasKey("odd"));
  EXPECT_FALSE(store.HasKey("big"));
}

}  // namespace
}  // namespace snail::test
