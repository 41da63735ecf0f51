// A real snail-score-server process on a free loopback port, for the integration tests, and a
// signed upload as the game sends it.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace snail::test {

class ServerProcess {
 public:
  // Starts the built server with `args` plus "--bind 127.0.0.1 --port 0", its output going to
  // `logFile`, and waits until it listens. Fails the test (and throws) when it does not.
  ServerProcess(std::vector<std::string> args, std::filesystem::path logFile);
  ~ServerProcess();  // kills a server still running
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  httplib::Client Client() const;
  // The server's log so far.
  std::string Log() const;
  // Whether `text` shows in the log within `within` (the server writes its log a moment later).
  bool LogShows(std::string_view text, std::chrono::milliseconds within = std::chrono::seconds(5)) const;

  // SIGKILL, as a crash or power loss of the process would end it.
  void Kill();
  // SIGTERM; returns the exit status.
  int Stop();

 private:
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  int port_ = -1;
};

// Runs the server with `args` until it exits by itself (start-up failures, --help).
struct FinishedRun {
  int exitCode = -1;
  std::string output;
};
FinishedRun RunServerToEnd(std::vector<std::string> args, const std::filesystem::path& logFile);

// Signs and sends an upload as the game does: hash = MD5(key + score text + secret).
httplib::Result UploadScore(httplib::Client& client, std::string_view key, std::string_view scoreText,
                            std::string_view secret);

}  // namespace snail::test
