// The HTTP face of the score requests: an event-driven front end with limits on what one client
// can hold, routes to the four scripts, and the request log.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "ForwardedFor.h"
#include "RoomRelay.h"
#include "ServerMetrics.h"

namespace snail::server {

class ScoreRequests;
class RequestStats;
class ServerLog;

// What one connection may send and hold; past a limit the request is refused with its status
// (414, 431, 413) and the connection closed, or the connection is closed unanswered (deadlines).
struct HttpLimits {
  std::size_t maxLineBytes = 8 * 1024;   // the request line, and each header line
  std::size_t maxHeadBytes = 32 * 1024;  // request line and header lines together
  std::size_t maxHeaderFields = 100;
  std::size_t maxBodyBytes = 1024;
  // From the first byte of a request to the end of its body.
  std::chrono::milliseconds headTimeout{10'000};
  // A kept-alive connection's wait for its next request, and a new one's for its first.
  std::chrono::milliseconds idleTimeout{5'000};
  std::chrono::milliseconds writeTimeout{5'000};
  std::size_t maxConnections = 10'000;         // lowered to what the open-files limit allows
  std::size_t maxConnectionsPerAddress = 256;  // 0: no cap per address
};

class ScoreServer {
 public:
  // `threads` event loops serve the connections; a request never holds one while its store works.
  ScoreServer(ScoreRequests& requests, ServerLog& log, int threads, HttpLimits limits = {});
  ~ScoreServer();
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Binds the listening socket; returns the port (the free one chosen for port 0), or -1.
  // `reusePort`: several processes may listen on the same port (SO_REUSEPORT), and the kernel
  // spreads the connections among them.
  int Bind(const std::string& host, int port, bool reusePort = false);
  // A second listening socket that answers only GET /healthz and GET /metrics (which the main one
  // then no longer answers); returns its port, or -1. Before Run.
  int BindAdmin(const std::string& host, int port);
  // Requests from these peers are taken to come from the client their X-Forwarded-For names,
  // also for the cap per address (before Run).
  void TrustProxies(TrustedProxies proxies);
  // The counters GET /metrics shows; others may count into it (safe from any thread).
  ServerMetrics& metrics();

  // Serves until Stop(); false when serving could not start. On Stop, new connections are no
  // longer taken and requests in progress are answered (for at most a few seconds) first.
  bool Run();
  // Safe from another thread, also before Run has begun.
  void Stop();

  // Serves the files of `folder` on every path that is not a score script (before Run); see
  // StaticFiles for `frameAncestors`.
  void ServeFiles(const std::filesystem::path& folder, const std::string& frameAncestors = "'self'");
  // Serves the rooms of two-phone races on "/rooms" (a WebSocket), within `limits` (before Run).
  void ServeRooms(const RoomLimits& limits);

  // Has `stats` summarize the requests this server counts and, when given, writes each to
  // `accessLog` (before Run; both outlive the server).
  void Report(RequestStats& stats, ServerLog* accessLog);

  // The cap on open connections in force (see HttpLimits::maxConnections).
  std::size_t maxConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snail::server
