// Starting, finding and stopping the game's own score server process.
#include "app/LocalScoreServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <regex>
#include <system_error>
#include <thread>
#include <vector>

#include "online/ScoreServerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Files.h"

namespace snail {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs a score server as a child process on loopback and ties its life to one object. StartForGame
// looks for the binary and Start launches it with its output in a log, then polls that log for the
// port, because port 0 leaves the choice to the system. The secret file is read only after that,
// and address and secret then go to the settings together. The process id is the state all steps
// share: while it is above zero, there is a child that Stop must end and reap.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr auto kStopGrace = std::chrono::seconds(5);

// Waits for the process to end, at most `limit`; true when it was reaped.
bool ReapWithin(pid_t pid, SteadyClock::duration limit) {
  const auto deadline = SteadyClock::now() + limit;
  while (true) {
    pid_t done = waitpid(pid, nullptr, WNOHANG);
    // waitpid gives 0 while the child still runs, so the loop goes on; ECHILD means there is no
    // such child left to wait for.
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    // Checked after waitpid, so even a limit of zero polls once.
    if (SteadyClock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// fork and exec rather than posix_spawn, for PR_SET_PDEATHSIG: a game that crashes or is killed
// still takes its server with it. Between fork and exec only async-signal-safe calls are made.
pid_t SpawnWithLog(const std::vector<std::string>& args, int logFd) {
  // Built before the fork because allocating is not async-signal-safe; the pointers borrow the
  // strings in `args`, which must stay unchanged until exec.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A parent that died before prctl took effect would send no signal; the changed parent id
  // reveals that case.
  if (getppid() != parent) _exit(127);
  int nullFd = open("/dev/null", O_RDONLY);
  if (nullFd >= 0) dup2(nullFd, 0);
  // The copies made by dup2 lack close-on-exec, so 1 and 2 survive execv while logFd itself
  // closes.
  dup2(logFd, 1);
  dup2(logFd, 2);
  // Ctrl+C in the terminal reaches the whole foreground group; the game stops its server itself.
  setpgid(0, 0);
  execv(argv[0], argv.data());
  // Reached only when execv fails; _exit skips the exit handlers and the stdio buffers copied from
  // the game.
  _exit(127);
}

}  // namespace

std::optional<std::filesystem::path> LocalScoreServer::FindBinary() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const std::filesystem::path candidates[] = {
      self.parent_path() / kBinaryName,
      self.parent_path().parent_path() / "server" / kBinaryName,
      // Installed: the game in /usr/games, the server of its package in /usr/bin.
      self.parent_path().parent_path() / "bin" / kBinaryName,
  };
  for (const auto& candidate : candidates)
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return std::nullopt;
}

std::unique_ptr<LocalScoreServer> LocalScoreServer::StartForGame(Engine& engine) {
  ScoreServerSettings& settings = engine.System<ScoreServerSettings>();
  // A configured address wins, so this null is no failure and logs nothing.
  if (settings.hasAddress()) return nullptr;
  std::optional<std::filesystem::path> binary = FindBinary();
  if (!binary) {
    Log::Info(std::string("Playing offline: no ") + kBinaryName + " beside the game to start a local score server");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<LocalScoreServer> server = Start(*binary, DataDirectory::Of(engine), error);
  if (!server) {
    Log::Info("Playing offline: " + error);
    return nullptr;
  }
  settings.Use(server->baseAddress(), server->secret());
  Log::Info("Started the local score server (process " + std::to_string(server->pid()) + ", port " +
            std::to_string(server->port()) + ", log " + server->logFile().string() + ")");
  return server;
}

std::unique_ptr<LocalScoreServer> LocalScoreServer::Start(const std::filesystem::path& binary,
                                                          const std::filesystem::path& gameDataDir, std::string& error,
                                                          double startSeconds) {
  const std::filesystem::path dir = gameDataDir / kDirectoryName;
  std::error_code fsError;
  std::filesystem::create_directories(dir, fsError);
  if (!fsError) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, fsError);
  if (fsError) {
    error = "cannot make the local score server's directory " + dir.string() + ": " + fsError.message();
    return nullptr;
  }
  const std::filesystem::path logFile = dir / kLogFileName;
  // Each run starts a fresh log, so the "listening on" line found is this run's.
  int logFd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (logFd < 0) {
    error = "cannot write the local score server's log " + logFile.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // One machine's players race here, and a headless run races many times faster than a person:
  // the rate of raises is not held to a person's pace (how far one upload may raise a score is).
  const std::vector<std::string> args = {
      binary.string(), "--data-dir", dir.string(), "--create-secret",         "--bind",
      "127.0.0.1",     "--port",     "0",          "--max-raises-per-minute", "off"};
  pid_t pid = SpawnWithLog(args, logFd);
  close(logFd);
  if (pid < 0) {
    error = std::string("cannot start the local score server: ") + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<LocalScoreServer> server(new LocalScoreServer(pid, logFile));

  static const std::regex kListening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  const auto deadline = SteadyClock::now() +
                        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(startSeconds));
  while (server->port_ < 0) {
    std::string log = Files::ReadAll(logFile).value_or("");
    std::smatch match;
    if (std::regex_search(log, match, kListening)) {
      server->port_ = std::stoi(match[1]);
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      server->pid_ = -1;
      error = "the local score server ended at once (its log: " + logFile.string() + ")";
      return nullptr;
    }
    if (SteadyClock::now() >= deadline) {
      error = "the local score server did not listen in time (its log: " + logFile.string() + ")";
      return nullptr;
    }
    std::this_thread::sleep_for(kPollInterval);
  }

  std::string secretError;
  std::optional<std::string> secret = ScoreServerSettings::ReadSecretFile(dir / kSecretFileName, secretError);
  if (!secret) {
    error = "the local score server has no usable secret: " + secretError;
    return nullptr;
  }
  server->secret_ = std::move(*secret);
  return server;
}

LocalScoreServer::~LocalScoreServer() { Stop(); }

void LocalScoreServer::Stop() {
  // Makes a second call harmless, and keeps -1 away from kill, where it would mean every process
  // the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!ReapWithin(pid_, kStopGrace)) {
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait has no time limit.
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

std::string LocalScoreServer::baseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace snail
