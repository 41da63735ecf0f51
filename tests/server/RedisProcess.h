// A real redis-server for the tests, private to one test: its socket, append-only file and log
// in a directory of the test's, no TCP port.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RedisConnection.h"

namespace snail::test {

class RedisProcess {
 public:
  // Starts redis-server with the configuration the score server expects (appendonly yes,
  // appendfsync everysec, no RDB snapshots) plus `extra` ("--appendfsync", "always", ...), and
  // waits until it answers. Fails the test (and throws) when it does not.
  explicit RedisProcess(std::filesystem::path dir, std::vector<std::string> extra = {});
  ~RedisProcess();  // kills it
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  // The score server's --store value for it.
  std::string store() const { return "unix:" + socket_.string(); }
  const std::filesystem::path& socket() const { return socket_; }
  // A connection of the test's own, to put data in or look at it.
  std::unique_ptr<server::RedisConnection> Connect() const;

  // SIGKILL, as a crash of Redis would end it; Start brings it back on the same files.
  void Kill();
  void Start();
  // Start, but Redis spends `microsPerKey` on each key it loads (Redis's key-load-delay), and this
  // returns as soon as it answers at all, while it is still loading.
  void StartLoadingSlowly(int microsPerKey);
  // SIGSTOP and SIGCONT: a Redis that hangs without closing its connections, and its recovery.
  void Pause();
  void Resume();

 private:
  std::filesystem::path dir_;
  std::vector<std::string> extra_;
  std::filesystem::path socket_;
  pid_t pid_ = -1;

  void Spawn(std::vector<std::string> more, bool untilLoaded);
};

// A Redis Cluster of three masters, private to one test: each node a RedisProcess in a folder of
// its own, on loopback ports.
class RedisCluster {
 public:
  explicit RedisCluster(const std::filesystem::path& dir);
  // The score server's --store value for it.
  std::string store() const;
  RedisProcess& node(std::size_t i) { return *nodes_[i]; }
  // Waits until every node says the cluster is in service; fails the test when it does not.
  void WaitUntilServing();
  // The node that serves `slot`.
  std::size_t NodeOf(unsigned slot);
  // A reshard of one slot as redis-cli does it, in its two steps: the slot's keys moved to node
  // `to` while the slot is marked migrating (its old node then answers ASK), and then the slot
  // given to `to` on every node (MOVED). Fails the test when a step is refused.
  void MigrateSlot(unsigned slot, std::size_t to);
  void GiveSlot(unsigned slot, std::size_t to);

 private:
  std::vector<int> ports_;
  std::vector<std::unique_ptr<RedisProcess>> nodes_;
};

}  // namespace snail::test
