// Where the score server is and the secret that signs uploads: settings of the build or of the
// data directory, never part of the code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// The first of these that names an address wins:
//  1. "score_server.json" in the data directory: {"base_address": "https://host/dir/",
//     "secret_file": "path"} (a relative path is taken from the data directory);
//  2. the build's cache values SNAIL_SCORE_SERVER_ADDRESS and SNAIL_SCORE_SERVER_SECRET_FILE;
//  3. a server the program starts for itself, handed over with Use().
// The secret is read from its file, kept in memory only, and never logged.
class ScoreServerSettings : public EngineSystem {
 public:
  static constexpr const char* kFileName = "score_server.json";
  // Exactly this many printable ASCII characters other than space.
  static constexpr std::size_t kSecretLength = 22;

  explicit ScoreServerSettings(Engine& engine);
  // Settings read from `dataDir` and the build's values (tests, tools).
  explicit ScoreServerSettings(const std::filesystem::path& dataDir);

  // The absolute URL of the directory holding the four scripts, ending in "/"; empty when none is set.
  const std::string& baseAddress() const { return baseAddress_; }
  // The upload secret; empty when none could be read (uploads are then refused by the server).
  const std::string& privateKey() const { return privateKey_; }
  bool hasAddress() const { return !baseAddress_.empty(); }

  // Points the client at another server, such as the one the game started for itself.
  void Use(std::string baseAddress, std::string privateKey);

  // The secret in `file`: 22 printable characters other than space, optionally followed by a line
  // break. Empty (and `error` says why, without quoting the file) when the file is not that.
  static std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, std::string& error);

 private:
  void Load(const std::filesystem::path& dataDir);
  void SetSecretFrom(const std::filesystem::path& file);

  std::string baseAddress_;
  std::string privateKey_;
};

}  // namespace snail
