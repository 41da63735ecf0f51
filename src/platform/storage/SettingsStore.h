// The player's key-value settings (volumes, tutorial flag, selections): whole numbers, floats and
// texts by key, kept in a JSON file in the persistent data directory.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// An engine system: `engine.System<SettingsStore>()` reads "settings.json" from the data directory
// on first use. Changes take effect for reads at once and reach the disk at the end of the frame
// (and when the engine goes), so a slider dragged over many frames costs one write per frame and
// a kill loses nothing that was set. A write keeps what another copy of the game stored meanwhile
// under keys this store did not change.
// A key holds one type; reading it as another type, or reading a missing key, gives 0 / 0.0 / "".
class SettingsStore : public EngineSystem {
 public:
  static constexpr const char* kFileName = "settings.json";

  explicit SettingsStore(Engine& engine);
  // A store on an explicit file (tools, tests).
  explicit SettingsStore(std::filesystem::path file);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  ~SettingsStore() override;

  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now when something changed since the last write; false when the write failed
  // (logged once until a write succeeds; the values stay in memory and the next save tries again).
  bool Save();
  const std::filesystem::path& file() const { return file_; }

  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::EndOfFrame, [this] { Save(); });
  }

 private:
  using Value = std::variant<int, float, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;
  void Read();
  // Fills `values` from the file's text; the reason when it is not a settings file.
  std::string Parse(std::string_view bytes, Map& values, bool logUnknownKinds) const;
  void MergeFromDisk();
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  Map values_;
  // Keys set or deleted since the last write, and whether everything was deleted.
  std::set<std::string, std::less<>> changed_;
  bool clearedAll_ = false;
  bool dirty_ = false;
  bool failing_ = false;  // the last write failed (and was logged)
};

// Static access to the running engine's store, for game code: `Settings::GetFloat("sfx_volume")`.
class Settings {
 public:
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace snail
