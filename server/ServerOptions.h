// The command line of snail-score-server.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ForwardedFor.h"
#include "ScoreServer.h"
#include "StoreAddress.h"
#include "UploadLimits.h"

namespace snail::server {

// How strictly Redis must sync its append-only file for the server to start on it.
enum class RedisFsync { EverySecond, Always };

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8080;                       // 0: any free port (the log's "listening on" line names it)
  bool reusePort = false;                // other processes may listen on the same port
  std::filesystem::path dataDir;         // empty: the user's data directory (see ResolvePaths)
  std::filesystem::path db;              // empty: scores.db in the data directory
  std::filesystem::path secretFile;      // empty: "secret" in the data directory
  std::filesystem::path adminTokenFile;  // empty: deleting all records is switched off
  bool createSecret = false;
  StoreAddress store;  // embedded unless --store names a Redis
  RedisFsync redisFsync = RedisFsync::EverySecond;
  std::chrono::seconds redisLoadingWait{60};  // how long a start waits for a Redis loading its data
  std::filesystem::path accessLog;            // --access-log: one line per request, in this file
  std::vector<StoreAddress> readStores;       // --read-store: replicas of the Redis store for reads
  std::filesystem::path exportFile;           // --export: write the board to this file and exit
  std::filesystem::path importFile;           // --import: merge this file into the board and exit
  std::filesystem::path webDir;               // --web: the folder of files served beside the scripts
  int threads = 0;                            // 0: one per core, at most 16
  HttpLimits limits;
  RoomLimits rooms;                       // maxRooms 0: no rooms for two-phone races
  UploadLimitSettings uploadLimits;       // --max-raise, --max-first-score, --max-raises-per-minute
  std::string frameAncestors = "'self'";  // --frame-ancestors: who may embed the --web page
  TrustedProxies trustedProxies;          // --trusted-proxy: peers whose X-Forwarded-For is believed
  std::string adminBind;                  // --admin-bind: /healthz and /metrics on this address only
  int adminPort = 0;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<ServerOptions> options;
  std::string error;  // when options is empty
};

// `args` without the program name.
ParsedOptions ParseServerOptions(std::span<const std::string_view> args);

// Fills the data directory ($XDG_DATA_HOME or ~/.local/share, then "snail-score-server") and the
// database and secret paths inside it; false when no directory can be found (no HOME).
bool ResolvePaths(ServerOptions& options);

// The number of serving threads for `options.threads`.
int ServingThreads(const ServerOptions& options);

std::string ServerUsage();
// The README's table of the options, from the rows --help is written from.
std::string ServerOptionsMarkdown();

}  // namespace snail::server
