// The read replicas of the Redis board (--read-store): which of them may answer reads now. A
// replica whose link to the primary is down, that lags far behind it, or that does not answer is
// left out, with one log line, until a later check finds it well again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StoreAddress.h"

namespace snail::server {

class ServerLog;

class RedisReplicas {
 public:
  // How far behind the primary's replication stream a replica may be (about ten thousand uploads).
  static constexpr std::int64_t kMostLagBytes = 1 << 20;
  static constexpr std::chrono::milliseconds kCheckEvery{500};

  // Checks every replica once before it returns, then every kCheckEvery on a thread of its own.
  RedisReplicas(StoreAddress primary, std::vector<StoreAddress> replicas, ServerLog& log);
  ~RedisReplicas();
  RedisReplicas(const RedisReplicas&) = delete;
  RedisReplicas& operator=(const RedisReplicas&) = delete;

  std::size_t size() const { return replicas_.size(); }
  const StoreAddress& address(std::size_t i) const { return replicas_[i].address; }
  bool usable(std::size_t i) const { return replicas_[i].usable->load(std::memory_order_relaxed); }
  // A read sent to replica `i` found it gone: reads leave it until a check finds it well.
  void Failed(std::size_t i);

  // What keeps a replica from serving reads, judged by its INFO replication text and the primary's
  // replication offset (negative: unknown); empty when nothing does.
  static std::string Problem(const std::string& info, std::int64_t primaryOffset);

 private:
  struct Replica {
    StoreAddress address;
    std::unique_ptr<std::atomic<bool>> usable;
    bool everChecked = false;
  };
  void CheckAll();
  // Empty when the replica may serve reads, else what is wrong with it.
  std::string Ask(const StoreAddress& replica, std::int64_t primaryOffset) const;
  void Mark(Replica& replica, const std::string& problem);

  StoreAddress primary_;
  std::vector<Replica> replicas_;
  ServerLog& log_;
  std::mutex mutex_;  // the check's bookkeeping, and the thread's wake-up
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace snail::server
