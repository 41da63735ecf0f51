// Spawning and stopping the score server for the integration tests.
#include "support/server/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/FormEscape.h"
#include "platform/text/Md5.h"

// Runs the score server as a child process and talks to it over HTTP. Spawn sends the child's
// output to a log file, and the constructor polls that file for the line that tells which port the
// system chose. Once a child has been reaped pid_ returns to -1, which Kill, Stop and the
// destructor take to mean that nothing is left to end. RunServerToEnd waits for the exit instead
// and returns the code with the output.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the C library's

namespace snail::test {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& logFile) {
  args.insert(args.begin(), SNAIL_SCORE_SERVER_PATH);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here until the spawn
  // is done.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Appending keeps the log of an earlier run on the same file, as after a restart.
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // The actions run in the order added: descriptor 1 must be open on the log before 2 is made its
  // copy.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
  return pid;
}

// Follows the shell's convention: exit 3 stays 3, while an end by SIGKILL (9) gives 137.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> args, std::filesystem::path logFile)
    : logFile_(std::move(logFile)) {
  args.insert(args.end(), {"--bind", "127.0.0.1", "--port", "0"});
  // Taken before the spawn, because the log is appended to: without it a second server on the same
  // file would match the first one's line and take its old port.
  std::size_t logStart = std::filesystem::exists(logFile_) ? std::filesystem::file_size(logFile_) : 0;
  pid_ = Spawn(args, logFile_);
  // The sanitizer build starts slowly on a busy machine; a minute is far more than it needs.
  static const std::regex kListening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string log = Log().substr(logStart);
    std::smatch match;
    if (std::regex_search(log, match, kListening)) {
      port_ = std::stoi(match[1]);
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has reaped the child, so its number may be reused and must not be signalled again.
      pid_ = -1;
      ADD_FAILURE() << "the score server exited with " << ExitCode(status) << ":\n" << log;
      throw std::runtime_error("the score server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A constructor that throws gets no destructor call, so the child has to be ended here.
  Kill();
  ADD_FAILURE() << "the score server did not listen within a minute:\n" << Log();
  throw std::runtime_error("the score server did not start");
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Kill();
}

httplib::Client ServerProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(std::chrono::seconds(10));
  client.set_read_timeout(std::chrono::seconds(30));
  // Targets are sent as written, already escaped the way the game escapes them.
  client.set_url_encode(false);
  return client;
}

std::string ServerProcess::Log() const { return ReadFile(logFile_); }

bool ServerProcess::LogShows(std::string_view text, std::chrono::milliseconds within) const {
  auto deadline = std::chrono::steady_clock::now() + within;
  // The log is read again on each round and looked at before the clock, so even a zero wait checks
  // once.
  while (Log().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaps the child, which would otherwise stay as a zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return ExitCode(status);
}

FinishedRun RunServerToEnd(std::vector<std::string> args, const std::filesystem::path& logFile) {
  // Spawn appends, so an old log is removed to keep its text out of the returned output.
  std::filesystem::remove(logFile);
  pid_t pid = Spawn(std::move(args), logFile);
  int status = 0;
  waitpid(pid, &status, 0);
  return FinishedRun{ExitCode(status), ReadFile(logFile)};
}

httplib::Result UploadScore(httplib::Client& client, std::string_view key, std::string_view scoreText,
                            std::string_view secret) {
  // The hash is made from the unescaped key and the score text exactly as sent: "12.5" and "12.50"
  // sign differently.
  std::string hash = Md5Hex(std::string(key) + std::string(scoreText) + std::string(secret));
  return client.Get("/AddScore.php?name=" + net::FormEscape(key) + "&score=" + std::string(scoreText) +
                    "&hash=" + hash);
}

}  // namespace snail::test
