// The HTTP face of the score requests: routes, limits, the thread pool and the request log.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>

namespace snail::server {

class ScoreRequests;
class ServerLog;

class ScoreServer {
 public:
  // Longest request line and body the server reads; anything longer is refused by the library.
  static constexpr std::size_t kMaxBodyBytes = 1024;

  ScoreServer(ScoreRequests& requests, ServerLog& log, int threads);

  // Binds the listening socket; returns the port (the free one chosen for port 0), or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when serving could not start.
  bool Run();
  // Safe from any thread.
  // Safe from another thread, also before Run has begun.
  void Stop();

 private:
  void Route();

  ScoreRequests& requests_;
  ServerLog& log_;
  httplib::Server http_;
  std::atomic<bool> stopWaitEnded_ = false;  // Run has returned: Stop need not wait for the loop
};

}  // namespace snail::server
