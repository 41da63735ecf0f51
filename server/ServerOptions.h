// The command line of snail-score-server.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace snail::server {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8080;                       // 0: any free port (the log's "listening on" line names it)
  std::filesystem::path dataDir;         // empty: the user's data directory (see ResolvePaths)
  std::filesystem::path db;              // empty: scores.db in the data directory
  std::filesystem::path secretFile;      // empty: "secret" in the data directory
  std::filesystem::path adminTokenFile;  // empty: deleting all records is switched off
  bool createSecret = false;
  int threads = 64;  // each open connection holds one while it lasts
  bool help = false;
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

std::string ServerUsage();

}  // namespace snail::server
