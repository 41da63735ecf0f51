// A score server the game starts for itself when none is configured, so a new player sees online
// ranks with no setting made; it ends with the game.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace snail {

class Engine;

class LocalScoreServer {
 public:
  static constexpr const char* kBinaryName = "snail-score-server";
  // The server's own data directory (database, secret, log) inside the game's.
  static constexpr const char* kDirectoryName = "score-server";
  static constexpr const char* kLogFileName = "server.log";
  static constexpr const char* kSecretFileName = "secret";
  static constexpr double kDefaultStartSeconds = 20;

  // When the settings name no score server: finds the server binary, starts it, and points the
  // score server client at it. When it cannot start, logs one line and returns null: the game
  // then plays offline.
  static std::unique_ptr<LocalScoreServer> StartForGame(Engine& engine);

  // Starts `binary` on a free loopback port with its data in `gameDataDir`/score-server (the
  // upload secret is made there on the first run) and waits until it listens, at most
  // `startSeconds` of wall time. Null, with `error`, when it does not.
  static std::unique_ptr<LocalScoreServer> Start(const std::filesystem::path& binary,
                                                 const std::filesystem::path& gameDataDir, std::string& error,
                                                 double startSeconds = kDefaultStartSeconds);

  // Beside the game's own executable, else where the build tree puts it (…/src/snailrace and
  // …/server/snail-score-server).
  static std::optional<std::filesystem::path> FindBinary();

  // Stops the server (SIGTERM, then SIGKILL if it has not ended within a few seconds) and reaps it.
  ~LocalScoreServer();
  LocalScoreServer(const LocalScoreServer&) = delete;
  LocalScoreServer& operator=(const LocalScoreServer&) = delete;

  pid_t pid() const { return pid_; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT/".
  std::string baseAddress() const;
  // The upload secret the server made; never logged.
  const std::string& secret() const { return secret_; }
  const std::filesystem::path& logFile() const { return logFile_; }

 private:
  LocalScoreServer(pid_t pid, std::filesystem::path logFile) : pid_(pid), logFile_(std::move(logFile)) {}
  void Stop();

  pid_t pid_ = -1;
  int port_ = -1;
  std::string secret_;
  std::filesystem::path logFile_;
};

}  // namespace snail
