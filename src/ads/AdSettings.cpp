// Reading the ad settings.
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Files.h"

namespace snail {

// Loads the ad settings once, at construction, from a JSON file in the data directory. The file
// counts as a whole: the members change only after every known key has passed its type check, and
// otherwise keep their defaults.
AdSettings::AdSettings(Engine& engine) { Load(DataDirectory::Of(engine)); }

bool AdSettings::ParseService(const std::string& name, Service& service) {
  if (name == "house") {
    service = Service::House;
    return true;
  }
  if (name == "none") {
    service = Service::None;
    return true;
  }
  // The caller's service is left as it was.
  return false;
}

void AdSettings::Load(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  if (dataDir.empty() || !Files::Exists(file)) return;
  std::string error;
  auto text = Files::ReadAll(file, &error);
  // Parsing without exceptions turns malformed text into a discarded value, and an unread file
  // becomes a null one; is_object() refuses both.
  const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // Held apart from the member so that a later bad key undoes nothing: with "service" set to
  // "none" and "test_mode" to 1, the service stays House.
  Service chosen = Service::House;
  const bool usable = json.is_object() &&
                      (!json.contains("service") ||
                       (json["service"].is_string() && ParseService(json["service"].get<std::string>(), chosen))) &&
                      (!json.contains("game_id") || json["game_id"].is_string()) &&
                      (!json.contains("test_mode") || json["test_mode"].is_boolean());
  if (!usable) {
    Log::Error("The ad settings " + file.string() + " are not usable (" +
               (text ? std::string("\"service\" may be \"house\" or \"none\", \"game_id\" a text, \"test_mode\" "
                                   "true or false")
                     : error) +
               "); showing house ads in test mode");
    return;
  }
  service = chosen;
  if (json.contains("game_id")) gameId = json["game_id"].get<std::string>();
  if (json.contains("test_mode")) testMode = json["test_mode"].get<bool>();
}

}  // namespace snail
