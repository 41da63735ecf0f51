// Starting and killing redis-server for the tests.
#include "RedisProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "RedisConnection.h"
#include "ScoreStore.h"
#include "support/FreePort.h"

// Runs redis-server as a child process and drives it over its Unix socket; RedisCluster joins
// three such children into a cluster and moves hash slots between them. Starting goes through
// Spawn, which polls with PING until the server answers, and pid_ then holds the child's id until
// Kill sets it back to -1. Kill leaves the data directory alone, so a later Start loads the same
// files. To reshard a slot, call MigrateSlot first and GiveSlot after it. A failed start or
// cluster step records a test failure and also throws.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the C library's

namespace snail::test {

namespace {

// Starts `args` (the program first) with `quiet` (0 or 1) on /dev/null; the process id, or -1.
pid_t SpawnQuietly(std::vector<std::string> args, int quiet) {
  // The pointers lead into `args`, which is taken by value so that its strings are writable and
  // outlive the spawn call; the list must end in a null pointer.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, quiet, "/dev/null", quiet == 0 ? O_RDONLY : O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp searches PATH and returns an error number instead of setting errno, so `rc` alone
  // tells whether `pid` is valid.
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

// socket_ is built from dir_, not from the moved-from `dir`, which works because the class
// declares dir_ before socket_.
RedisProcess::RedisProcess(std::filesystem::path dir, std::vector<std::string> extra)
    : dir_(std::move(dir)), extra_(std::move(extra)), socket_(dir_ / "redis.sock") {
  Start();
}

RedisProcess::~RedisProcess() { Kill(); }

void RedisProcess::Start() { Spawn({}, true); }

// Redis answers clients while loading only between pieces of its file; small pieces keep it
// answering a small file's load.
void RedisProcess::StartLoadingSlowly(int microsPerKey) {
  Spawn({"--key-load-delay", std::to_string(microsPerKey), "--loading-process-events-interval-bytes", "1024"}, false);
}

// Call this with no child running, since pid_ is overwritten. It returns with a server that
// answers, or reaps the child and throws.
void RedisProcess::Spawn(std::vector<std::string> more, bool untilLoaded) {
  std::vector<std::string> args = {"redis-server",
                                   "--port",
                                   "0",
                                   "--unixsocket",
                                   socket_.string(),
                                   "--unixsocketperm",
                                   "700",
                                   "--dir",
                                   dir_.string(),
                                   "--appendonly",
                                   "yes",
                                   "--appendfsync",
                                   "everysec",
                                   "--save",
                                   "",
                                   "--logfile",
                                   (dir_ / "redis.log").string()};
  // Redis lets a later option override an earlier one, so `extra` can replace the defaults above,
  // as the cluster nodes do with --port.
  args.insert(args.end(), extra_.begin(), extra_.end());
  args.insert(args.end(), more.begin(), more.end());
  pid_ = SpawnQuietly(args, 0);
  if (pid_ < 0) {
    ADD_FAILURE() << "cannot start redis-server (scripts/bootstrap installs it)";
    throw std::runtime_error("no redis-server");
  }
  server::StoreAddress address;
  address.kind = server::StoreAddress::Kind::RedisUnix;
  address.path = socket_.string();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    // Each round opens a new connection; a StoreError just means that the server is not up yet,
    // and the loop tries again.
    try {
      server::RedisConnection connection(address, std::chrono::seconds(1));
      server::RedisReply reply = connection.Command({"PING"});
      // rfind at position 0 is a prefix test. A loading Redis answers PING with a LOADING error,
      // which ends the wait only if `untilLoaded` is false.
      if (reply.text == "PONG" || (!untilLoaded && reply.text.rfind("LOADING", 0) == 0)) return;
    } catch (const server::StoreError&) {
    }
    // WNOHANG returns 0 while the child runs. Once it has exited this call reaps it, so pid_ must
    // be cleared before Kill could signal a number that the system may reuse.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      ADD_FAILURE() << "redis-server exited at once; see " << (dir_ / "redis.log");
      throw std::runtime_error("redis-server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // When the constructor throws, the destructor does not run, so the child has to be ended here.
  Kill();
  ADD_FAILURE() << "redis-server did not answer within 30 s";
  throw std::runtime_error("redis-server did not start");
}

std::unique_ptr<server::RedisConnection> RedisProcess::Connect() const {
  server::StoreAddress address;
  address.kind = server::StoreAddress::Kind::RedisUnix;
  address.path = socket_.string();
  return std::make_unique<server::RedisConnection>(address, std::chrono::seconds(5));
}

// Without the guard a pid_ of -1 would reach kill, which then signals every process this user may
// signal.
void RedisProcess::Pause() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void RedisProcess::Resume() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

// Calling it twice is harmless. The blocking waitpid makes sure that the old server is gone before
// a new one opens the same files.
void RedisProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  kill(pid_, SIGCONT);  // a stopped process ends only once it runs again
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  // A killed server cannot remove its own socket file. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(socket_, ignored);
}

RedisCluster::RedisCluster(const std::filesystem::path& dir) {
  std::vector<std::string> create = {"redis-cli", "--cluster", "create"};
  for (int i = 0; i < 3; ++i) {
    std::filesystem::path folder = dir / ("node" + std::to_string(i));
    std::filesystem::create_directories(folder);
    int port = FreeLoopbackPort();
    // ports_[i] belongs to nodes_[i]; NodeOf relies on the two lists sharing their index.
    ports_.push_back(port);
    // A short node timeout: a restarted node is taken back within seconds.
    nodes_.push_back(std::make_unique<RedisProcess>(
        folder,
        std::vector<std::string>{"--port", std::to_string(port), "--bind", "127.0.0.1", "--cluster-enabled", "yes",
                                 "--cluster-port", std::to_string(FreeLoopbackPort()), "--cluster-config-file",
                                 (folder / "nodes.conf").string(), "--cluster-node-timeout", "2000"}));
    create.push_back("127.0.0.1:" + std::to_string(port));
  }
  create.insert(create.end(), {"--cluster-replicas", "0", "--cluster-yes"});
  pid_t pid = SpawnQuietly(create, 1);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  // WEXITSTATUS has a meaning only after WIFEXITED, so the order of these tests matters.
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "redis-cli --cluster create failed";
    throw std::runtime_error("no cluster");
  }
  WaitUntilServing();
}

void RedisCluster::WaitUntilServing() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Each node keeps its own view of the cluster, so all are asked in turn, under one shared
  // deadline of 30 s.
  for (auto& node : nodes_)
    while (node->Connect()->Command({"CLUSTER", "INFO"}).text.find("cluster_state:ok") == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the cluster did not come into service within 30 s";
        throw std::runtime_error("no cluster");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Node 0 must be running, as its view is used. Each CLUSTER SLOTS entry holds first slot, last
// slot and master, both ends inclusive: for a range 5461 to 10922, slot 5461 matches, and a master
// port equal to ports_[1] gives 1.
std::size_t RedisCluster::NodeOf(unsigned slot) {
  server::RedisReply slots = nodes_[0]->Connect()->Command({"CLUSTER", "SLOTS"});
  for (const server::RedisReply& range : slots.items)
    if (range.items.size() >= 3 && range.items[0].integer <= slot && slot <= range.items[1].integer)
      for (std::size_t i = 0; i < ports_.size(); ++i)
        if (range.items[2].items.size() >= 2 && range.items[2].items[1].integer == ports_[i]) return i;
  ADD_FAILURE() << "no node serves slot " << slot;
  throw std::runtime_error("no node");
}

namespace {
void Expect(const server::RedisReply& reply, const std::string& what) {
  if (!reply.error()) return;
  ADD_FAILURE() << what << ": " << reply.text;
  throw std::runtime_error(what);
}
}  // namespace

void RedisCluster::MigrateSlot(unsigned slot, std::size_t to) {
  std::size_t from = NodeOf(slot);
  auto source = nodes_[from]->Connect();
  auto target = nodes_[to]->Connect();
  std::string sourceId = source->Command({"CLUSTER", "MYID"}).text;
  std::string targetId = target->Command({"CLUSTER", "MYID"}).text;
  std::string number = std::to_string(slot);
  // The target is marked first: once the source is migrating it sends clients on with ASK, and a
  // target not yet importing would turn them away.
  Expect(target->Command({"CLUSTER", "SETSLOT", number, "IMPORTING", sourceId}), "importing");
  Expect(source->Command({"CLUSTER", "SETSLOT", number, "MIGRATING", targetId}), "migrating");
  // MIGRATE removes the keys it has moved from the source, so each fetch finds the rest: 2500 keys
  // go as 1000, 1000 and 500, and a fourth, empty fetch ends the loop.
  for (;;) {
    server::RedisReply keys = source->Command({"CLUSTER", "GETKEYSINSLOT", number, "1000"});
    if (keys.items.empty()) break;
    server::RedisCommand migrate = {"MIGRATE", "127.0.0.1", std::to_string(ports_[to]), "", "0", "5000", "KEYS"};
    for (const server::RedisReply& key : keys.items) migrate.push_back(key.text);
    Expect(source->Command(migrate), "MIGRATE");
  }
}

// The slot's keys must have been moved already, because Redis refuses to take a slot from a node
// that still holds keys in it.
void RedisCluster::GiveSlot(unsigned slot, std::size_t to) {
  std::string targetId = nodes_[to]->Connect()->Command({"CLUSTER", "MYID"}).text;
  for (auto& node : nodes_)
    Expect(node->Connect()->Command({"CLUSTER", "SETSLOT", std::to_string(slot), "NODE", targetId}), "SETSLOT NODE");
}

std::string RedisCluster::store() const {
  std::string text = "redis-cluster://";
  for (std::size_t i = 0; i < ports_.size(); ++i)
    text += (i ? ",127.0.0.1:" : "127.0.0.1:") + std::to_string(ports_[i]);
  return text;
}

}  // namespace snail::test
