// The player's key-value settings, kept in a JSON file.
#include "platform/storage/SettingsStore.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/Files.h"
#include "platform/text/NumberFormat.h"

namespace snail {

SettingsStore::SettingsStore(Engine& engine) : SettingsStore(DataDirectory::Of(engine) / kFileName) {}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  Read();
  // Left by a save that was killed before its rename; an hour-old one is no one's save in progress.
  Files::RemoveLeftoverTemporaries(file_, 3600);
}

SettingsStore::~SettingsStore() { Save(); }

std::string SettingsStore::Parse(std::string_view bytes, Map& values, bool logUnknownKinds) const {
  nlohmann::json root = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return "not valid JSON";
  if (!root.is_object()) return "not a JSON object";
  for (const auto& [key, value] : root.items()) {
    if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      values[key] = static_cast<int>(value.get<std::int64_t>());
    } else if (value.is_number_float() && std::fabs(value.get<double>()) <= FLT_MAX) {
      values[key] = static_cast<float>(value.get<double>());
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (logUnknownKinds) {
      Log::Error("The settings file " + file_.string() + " has a value of an unknown kind under \"" + key +
                 "\"; it reads as missing");
    }
  }
  return {};
}

void SettingsStore::Read() {
  if (!Files::Exists(file_)) return;
  std::string error;
  auto bytes = Files::ReadAll(file_, &error);
  if (bytes) error = Parse(*bytes, values_, /*logUnknownKinds=*/true);
  if (!error.empty()) {
    values_.clear();
    // Keep the damaged file for whoever wants to look at it, and start afresh: the game must run.
    std::string moveError;
    auto aside = Files::MoveAside(file_, &moveError);
    Log::Error("The settings file " + file_.string() + " is damaged (" + error + "); " +
               (aside ? "moved it to " + aside->string() : "could not move it aside (" + moveError + ")") +
               " and started with empty settings");
  }
}

void SettingsStore::MergeFromDisk() {
  if (clearedAll_ || !Files::Exists(file_)) return;
  auto bytes = Files::ReadAll(file_);
  Map onDisk;
  // A file damaged since this store read it is replaced by what this store holds.
  if (!bytes || !Parse(*bytes, onDisk, /*logUnknownKinds=*/false).empty()) return;
  for (auto& [key, value] : onDisk)
    if (!changed_.contains(key)) values_[key] = std::move(value);
}

bool SettingsStore::Save() {
  if (!dirty_) return true;
  // Another copy of the game may have stored settings since this one read the file: its keys
  // are kept, and only the keys changed here are written over them.
  DataDirectoryLock lock(file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path());
  MergeFromDisk();
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const float* f = std::get_if<float>(&value)) {
      // The shortest text of the float, so the file says 0.1 rather than 0.10000000149011612.
      root[key] = numfmt::ParseDouble(numfmt::Shortest(*f)).value_or(static_cast<double>(*f));
    } else {
      // A structured binding cannot be captured by every compiler the game builds with.
      const std::string& name = key;
      std::visit([&root, &name](const auto& v) { root[name] = v; }, value);
    }
  }
  std::string error;
  // Replace every invalid UTF-8 sequence rather than fail: a key typed by a player must not stop
  // the other settings from being stored.
  std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!Files::WriteAtomically(file_, text, &error)) {
    // Tried again at the end of every frame that follows: one line until a save succeeds.
    if (!failing_) Log::Error("Cannot save the settings file " + file_.string() + ": " + error);
    failing_ = true;
    return false;
  }
  if (failing_) Log::Info("Saved the settings file " + file_.string() + " again");
  failing_ = false;
  dirty_ = false;
  clearedAll_ = false;
  changed_.clear();
  return true;
}

int SettingsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float SettingsStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string SettingsStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  changed_.emplace(key);
  dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN; such a value would come back as something else.
  if (!std::isfinite(value)) {
    Log::Error("Settings: not storing the non-finite value for \"" + std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_.emplace(key);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  values_.clear();
  clearedAll_ = true;
  dirty_ = true;
}

static SettingsStore& Store() { return Engine::Current().System<SettingsStore>(); }

int Settings::GetInt(std::string_view key) { return Store().GetInt(key); }
float Settings::GetFloat(std::string_view key) { return Store().GetFloat(key); }
std::string Settings::GetString(std::string_view key) { return Store().GetString(key); }
void Settings::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Settings::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Settings::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Settings::HasKey(std::string_view key) { return Store().HasKey(key); }
void Settings::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Settings::DeleteAll() { Store().DeleteAll(); }
bool Settings::Save() { return Store().Save(); }

}  // namespace snail
