// snail-score-server: the game's highscore server. Reads its options, secret and board, then
// serves until SIGINT or SIGTERM; or moves a board to or from a file and exits.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "BoardFile.h"
#include "EmbeddedBoard.h"
#include "RedisBoard.h"
#include "RedisClusterBoard.h"
#include "RequestStats.h"
#include "ScoreRequests.h"
#include "ScoreServer.h"
#include "ScoreStore.h"
#include "SecretFiles.h"
#include "ServerLog.h"
#include "ServerOptions.h"
#include "UploadLimits.h"

using namespace snail::server;

namespace {

// The error's line in the log; false, for the steps that report success.
bool LoggedError(ServerLog& log, const std::string& text) {
  log.Line("error: " + text);
  return false;
}

// The error's line in the log; the exit code of a failed run.
int Fail(ServerLog& log, const std::string& text) {
  LoggedError(log, text);
  return 1;
}

// The secret from its file; with --create-secret a missing file is created first.
std::optional<std::string> LoadSecret(const ServerOptions& options, ServerLog& log) {
  try {
    if (options.createSecret && !std::filesystem::exists(options.secretFile)) {
      std::string secret = CreateSecretFile(options.secretFile);
      log.Line("created a new upload secret in " + options.secretFile.string() +
               "; the game's score client needs the same secret");
      return secret;
    }
    if (!std::filesystem::exists(options.secretFile)) {
      log.Line("error: no secret file " + options.secretFile.string() +
               " (give one with --secret-file, or let --create-secret make it)");
      return std::nullopt;
    }
    return ReadSecretFile(options.secretFile);
  } catch (const std::exception& error) {
    log.Line(std::string("error: ") + error.what());
    return std::nullopt;
  }
}

// The board of --store; throws StoreError with one line that says what is wrong.
std::unique_ptr<Board> OpenBoard(const ServerOptions& options, ServerLog& log) {
  if (options.store.kind == StoreAddress::Kind::RedisCluster)
    return std::make_unique<RedisClusterBoard>(options.store, options.redisFsync, log, options.redisLoadingWait);
  if (options.store.redis())
    return std::make_unique<RedisBoard>(options.store, options.redisFsync, log, options.redisLoadingWait,
                                        options.readStores);
  auto store = std::make_unique<ScoreStore>(options.db);
  log.Line("database " + options.db.string());
  return std::make_unique<EmbeddedBoard>(std::move(store), log);
}

int ExportBoard(Board& board, const std::filesystem::path& file, ServerLog& log) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(log, "cannot write " + file.string());
  try {
    std::size_t written = WriteBoardFile(out, board);
    log.Line("exported " + std::to_string(written) + " scores to " + file.string());
    return 0;
  } catch (const std::exception& error) {
    return Fail(log, std::string(error.what()) + " (" + file.string() + ")");
  }
}

int ImportBoard(Board& board, const std::filesystem::path& file, ServerLog& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(log, "cannot read " + file.string());
  try {
    auto start = std::chrono::steady_clock::now();
    std::vector<StoredScore> rows = ReadBoardFile(in);
    std::size_t raised = board.Import(rows);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    log.Line("imported " + std::to_string(rows.size()) + " scores from " + file.string() + " (" +
             std::to_string(raised) + " raised a key's score) in " + std::to_string(ms) + " ms");
    return 0;
  } catch (const std::exception& error) {
    return Fail(log, std::string(error.what()) + " (" + file.string() + "; nothing was imported)");
  }
}

// Signals are taken by one thread with sigwait, so every thread started from here (the log's first) inherits the
// blocked mask; a peer closing its socket early must not kill the server.
sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return stopSignals;
}

// The default paths filled in and the data directory made (for its owner only); false when it cannot be.
bool PrepareDataDir(ServerOptions& options, ServerLog& log) {
  if (!ResolvePaths(options)) return LoggedError(log, "no data directory (HOME is not set): give --data-dir");
  if (options.dataDir.empty()) return true;
  std::error_code error;
  if (std::filesystem::create_directories(options.dataDir, error))
    std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all, error);
  if (error)
    return LoggedError(log, "cannot create the data directory " + options.dataDir.string() + ": " + error.message());
  return true;
}

// --export or --import: the board to or from its file, then the exit code.
int MoveBoard(const ServerOptions& options, ServerLog& log) {
  std::unique_ptr<Board> board;
  try {
    board = OpenBoard(options, log);
  } catch (const StoreError& error) {
    return Fail(log, error.what());
  }
  return options.exportFile.empty() ? ImportBoard(*board, options.importFile, log)
                                    : ExportBoard(*board, options.exportFile, log);
}

// The web files, the rooms, the trusted proxies and the listening addresses; false (logged) when one fails.
bool Listen(ScoreServer& server, const ServerOptions& options, bool deleting, ServerLog& log) {
  if (!options.webDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.webDir, ec))
      return LoggedError(log, "--web " + options.webDir.string() + " is not a folder");
    server.ServeFiles(options.webDir, options.frameAncestors);
    log.Line("serving the files of " + options.webDir.string() + " beside the scripts");
  }
  if (options.rooms.maxRooms > 0) server.ServeRooms(options.rooms);
  server.TrustProxies(options.trustedProxies);
  int port = server.Bind(options.bind, options.port, options.reusePort);
  if (port < 0) return LoggedError(log, "cannot listen on " + options.bind + ":" + std::to_string(options.port));
  if (!options.adminBind.empty()) {
    int adminPort = server.BindAdmin(options.adminBind, options.adminPort);
    if (adminPort < 0)
      return LoggedError(log, "cannot listen on " + options.adminBind + ":" + std::to_string(options.adminPort));
    log.Line("health and metrics on " + options.adminBind + ":" + std::to_string(adminPort));
  }
  for (const std::string& proxy : options.trustedProxies) log.Line("trusting X-Forwarded-For from " + proxy);
  log.Line("listening on " + options.bind + ":" + std::to_string(port) +
           (deleting ? " (deleting records needs the admin token)" : " (deleting records is switched off)") + "; " +
           std::to_string(ServingThreads(options)) + " threads, at most " + std::to_string(server.maxConnections()) +
           " connections");
  log.Flush();
  return true;
}

// Runs the server until SIGINT or SIGTERM, or until serving ends by itself (false).
bool ServeUntilStopped(ScoreServer& server, const sigset_t& stopSignals, ServerLog& log) {
  std::atomic<bool> servingEnded = false;
  std::thread signalWaiter([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    if (servingEnded) return;
    log.Line(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
  });
  bool served = server.Run();
  // Wakes the waiter when serving ended by itself; after a signal it has returned already.
  servingEnded = true;
  // SIGTERM is blocked and the waiter sits in sigwait for it: this wakes it, it does not kill it.
  pthread_kill(signalWaiter.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  signalWaiter.join();
  return served;
}

// The secret, the admin token and the board, then the scripts served until a signal; the exit code.
int Serve(const ServerOptions& options, const sigset_t& stopSignals, ServerLog& log) {
  std::optional<std::string> secret = LoadSecret(options, log);
  if (!secret) return 1;
  std::optional<std::string> adminToken;
  if (!options.adminTokenFile.empty()) {
    try {
      adminToken = ReadAdminTokenFile(options.adminTokenFile);
    } catch (const std::exception& error) {
      return Fail(log, error.what());
    }
  }
  std::unique_ptr<Board> board;
  try {
    board = OpenBoard(options, log);
  } catch (const StoreError& error) {
    return Fail(log, error.what());
  }
  // One line per request only where asked for: at many thousand requests a second the server's
  // own log would grow by gigabytes a minute.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> accessFile(nullptr, &std::fclose);
  std::optional<ServerLog> accessLog;
  if (!options.accessLog.empty()) {
    accessFile.reset(std::fopen(options.accessLog.c_str(), "a"));
    if (!accessFile)
      return Fail(log, "cannot open the access log " + options.accessLog.string() + ": " + std::strerror(errno));
    accessLog.emplace(accessFile.get());
  }
  RequestStats stats;
  ScoreRequests requests(*board, *secret, adminToken);
  // A page that carries the secret gives it to every visitor: what an upload may claim is checked.
  UploadLimits uploadLimits(options.uploadLimits, &log);
  requests.UseLimits(uploadLimits);
  // Made after the board and reset before it: the board's threads answer into the server's loops.
  auto server = std::make_unique<ScoreServer>(requests, log, ServingThreads(options), options.limits);
  server->Report(stats, accessLog ? &*accessLog : nullptr);
  if (!Listen(*server, options, adminToken.has_value(), log)) return 1;

  std::optional<StatsReporter> reporter(std::in_place, stats, log);
  bool served = ServeUntilStopped(*server, stopSignals, log);
  // The board first: its threads may still hand answers to the server's (stopped) loops.
  board.reset();
  server.reset();
  reporter.reset();  // the last summary, before the closing line
  if (!served) return Fail(log, "serving stopped unexpectedly");
  log.Line("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParseServerOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "snail-score-server: %s\n%s", parsed.error.c_str(), ServerUsage().c_str());
    return 2;
  }
  ServerOptions options = *parsed.options;
  if (options.help) {
    std::fputs(ServerUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("snail-score-server " SNAIL_VERSION);
    return 0;
  }
  sigset_t stopSignals = BlockStopSignals();
  ServerLog log(stderr);
  if (!PrepareDataDir(options, log)) return 1;
  if (!options.exportFile.empty() || !options.importFile.empty()) return MoveBoard(options, log);
  return Serve(options, stopSignals, log);
}
