// Reading the score server's address and upload secret from the data directory or the build.
#include "online/ScoreServerSettings.h"

#include <nlohmann/json.hpp>

#include "online/ScoreServerBuildSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Files.h"

namespace snail {
namespace {

// The scripts' names are appended to the address, so it must end in "/".
std::string AsDirectory(std::string address) {
  // An empty address must stay empty, since that is what marks the client as offline; "host/dir"
  // becomes "host/dir/".
  if (!address.empty() && address.back() != '/') address += '/';
  return address;
}

}  // namespace

ScoreServerSettings::ScoreServerSettings(Engine& engine) { Load(DataDirectory::Of(engine)); }

ScoreServerSettings::ScoreServerSettings(const std::filesystem::path& dataDir) { Load(dataDir); }

// The score client copies both values in its Awake, so a call made after that does not reach it.
void ScoreServerSettings::Use(std::string baseAddress, std::string privateKey) {
  baseAddress_ = AsDirectory(std::move(baseAddress));
  privateKey_ = std::move(privateKey);
}

// A usable settings file decides alone: it returns before the build's values are looked at, even
// if its address is empty or its secret cannot be read.
void ScoreServerSettings::Load(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  if (Files::Exists(file)) {
    std::string error;
    auto text = Files::ReadAll(file, &error);
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so fails the check below, as an unread file does.
    nlohmann::json settings = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Each contains comes before its lookup because operator[] on a mutable json object would
    // insert a missing key as null.
    const bool usable = settings.is_object() && settings.contains("base_address") &&
                        settings["base_address"].is_string() &&
                        (!settings.contains("secret_file") || settings["secret_file"].is_string());
    if (usable) {
      baseAddress_ = AsDirectory(settings["base_address"].get<std::string>());
      if (settings.contains("secret_file")) {
        std::filesystem::path secretFile = settings["secret_file"].get<std::string>();
        SetSecretFrom(secretFile.is_relative() ? dataDir / secretFile : secretFile);
      }
      return;
    }
    Log::Error("The score server settings " + file.string() + " are not usable (" +
               (text ? std::string("they need a text \"base_address\" and may have a text \"secret_file\"") : error) +
               "); using the build's");
  }
  baseAddress_ = AsDirectory(build::kScoreServerAddress);
  if (*build::kScoreServerSecretFile != '\0') SetSecretFrom(build::kScoreServerSecretFile);
}

void ScoreServerSettings::SetSecretFrom(const std::filesystem::path& file) {
  std::string error;
  if (auto secret = ReadSecretFile(file, error)) {
    privateKey_ = std::move(*secret);
    return;
  }
  // With an address set, an empty secret makes AddNewHighscore keep scores on the device.
  privateKey_.clear();
  Log::Error("No score upload secret: " + error);
}

std::optional<std::string> ScoreServerSettings::ReadSecretFile(const std::filesystem::path& file, std::string& error) {
  auto text = Files::ReadAll(file, &error);
  if (!text) {
    error = "cannot read " + file.string() + ": " + error;
    return std::nullopt;
  }
  std::string secret = std::move(*text);
  // One line break at most is removed: 22 characters plus "\r\n" are 24 bytes and come down to 22,
  // while a second break stays and fails the check below. "\r\n" is tested first because such text
  // also ends in '\n' and would keep its '\r'.
  if (secret.ends_with("\r\n"))
    secret.resize(secret.size() - 2);
  else if (secret.ends_with('\n'))
    secret.pop_back();
  bool printable = true;
  // Bytes of 128 and up fail whether char is signed or not: they are either negative or above the
  // limit.
  for (char c : secret) printable = printable && c > ' ' && c < 127;
  if (secret.size() != kSecretLength || !printable) {
    error = file.string() + " does not hold " + std::to_string(kSecretLength) + " printable characters";
    return std::nullopt;
  }
  return secret;
}

}  // namespace snail
