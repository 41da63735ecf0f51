// The scores waiting for the score server.
#include "online/ScoreOutbox.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/Files.h"

namespace snail {
namespace {

using Kept = std::map<std::string, double>;

// A missing file is simply an empty outbox. A damaged one is moved aside here, so even a plain
// read can change the directory.
Kept Read(const std::filesystem::path& file) {
  Kept entries;
  if (!Files::Exists(file)) return entries;
  const std::optional<std::string> text = Files::ReadAll(file);
  // With exceptions off, bad JSON parses to a discarded value; that and the null of a failed read
  // both fail the object test below.
  const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  bool sound = json.is_object();
  if (sound)
    for (const auto& [key, value] : json.items()) {
      if (!value.is_number() || !std::isfinite(value.get<double>())) {
        sound = false;
        break;
      }
      entries[key] = value.get<double>();
    }
  if (!sound) {
    std::string error;
    auto aside = Files::MoveAside(file, &error);
    Log::Error("The kept scores in " + file.string() + " cannot be read; " +
               (aside ? "moved them to " + aside->string() : "could not move them aside (" + error + ")"));
    // Not `entries`, which may already hold pairs read before the bad value.
    return {};
  }
  return entries;
}

// Reads the entries, lets `change` edit them and writes them back when it changed any.
void Change(const std::function<bool(Kept&)>& change) {
  const std::filesystem::path file = ScoreOutbox::Path();
  // Taken before the read and held until return, so no other holder's change falls between read
  // and write.
  DataDirectoryLock lock(DataDirectory::Current());
  Kept entries = Read(file);
  if (!change(entries)) return;
  std::string error;
  // An emptied outbox has its file deleted; a failed delete still counts as done if the file is
  // gone.
  if (entries.empty() ? Files::Delete(file) || !Files::Exists(file)
                      : Files::WriteAtomically(file, nlohmann::json(entries).dump(), &error))
    return;
  Log::Error("Cannot save the kept scores to " + file.string() + (error.empty() ? "" : ": " + error));
}

}  // namespace

std::filesystem::path ScoreOutbox::Path() {
  // Joined as text because kFileName starts with a slash: the path operator `/` would drop the
  // directory.
  return std::filesystem::path(DataDirectory::Current().string() + kFileName);
}

void ScoreOutbox::Keep(const std::string& key, double score) {
  Change([&](Kept& entries) {
    auto [it, fresh] = entries.emplace(key, score);
    // With 1500 kept, 1200 or 1500 writes nothing and 1800 replaces it.
    if (!fresh && it->second >= score) return false;
    it->second = score;
    return true;
  });
}

void ScoreOutbox::Acknowledged(const std::string& key, double score) {
  Change([&](Kept& entries) {
    auto it = entries.find(key);
    // A kept 1800 outlives an acknowledgement of 1500.
    if (it == entries.end() || it->second > score) return false;
    entries.erase(it);
    return true;
  });
}

std::map<std::string, double> ScoreOutbox::Entries() { return Read(Path()); }

}  // namespace snail
