// snail-score-server: the game's highscore server. Reads its options, secret and database, then
// serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "ScoreBoard.h"
#include "ScoreRequests.h"
#include "ScoreServer.h"
#include "ScoreStore.h"
#include "SecretFiles.h"
#include "ServerLog.h"
#include "ServerOptions.h"

using namespace snail::server;

namespace {

int Fail(ServerLog& log, const std::string& text) {
  log.Line("error: " + text);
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

  ServerLog log(stderr);
  if (!ResolvePaths(options)) return Fail(log, "no data directory (HOME is not set): give --data-dir");
  if (!options.dataDir.empty()) {
    std::error_code error;
    if (std::filesystem::create_directories(options.dataDir, error))
      std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all, error);
    if (error)
      return Fail(log, "cannot create the data directory " + options.dataDir.string() + ": " + error.message());
  }

  // Signals are taken by one thread with sigwait, so every thread started from here inherits the
  // blocked mask; a peer closing its socket early must not kill the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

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

  std::unique_ptr<ScoreStore> store;
  try {
    store = std::make_unique<ScoreStore>(options.db);
  } catch (const StoreError& error) {
    return Fail(log, error.what());
  }
  log.Line("database " + options.db.string());
  ScoreBoard board(std::move(store), log);
  ScoreRequests requests(board, *secret, adminToken);
  ScoreServer server(requests, log, options.threads);

  int port = server.Bind(options.bind, options.port);
  if (port < 0) return Fail(log, "cannot listen on " + options.bind + ":" + std::to_string(options.port));
  log.Line("listening on " + options.bind + ":" + std::to_string(port) +
           (adminToken ? " (deleting records needs the admin token)" : " (deleting records is switched off)"));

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
  if (!served) return Fail(log, "serving stopped unexpectedly");
  log.Line("stopped");
  return 0;
}
