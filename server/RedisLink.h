// The one Redis connection of a server process, shared by all its requests: commands that arrive
// while a round trip is under way go together in the next one (automatic pipelining), and a lost
// connection is made again with growing pauses while the requests meanwhile fail at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RedisConnection.h"
#include "StoreAddress.h"

namespace snail::server {

class ServerLog;

class RedisLink {
 public:
  // The reply, or nullptr when Redis could not be reached or the connection broke before the
  // reply came (the command may or may not have run).
  using Done = std::function<void(const RedisReply* reply)>;
  // `prepare` readies each new connection before it carries commands (it loads the scripts) and
  // runs again when Redis says NOSCRIPT; it throws StoreError. `first` is a connection already
  // prepared.
  RedisLink(StoreAddress address, ServerLog& log, std::function<void(RedisConnection&)> prepare,
            std::unique_ptr<RedisConnection> first);
  // Sends what is queued, then stops.
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Thread-safe. `done` is called on the link's thread, unless the link has stopped.
  void Send(std::string formatted, Done done);

  static constexpr std::chrono::milliseconds kTimeout{2000};
  static constexpr std::chrono::milliseconds kFirstRetry{100};
  static constexpr std::chrono::milliseconds kLongestRetry{2000};

 private:
  struct Pending {
    std::string command;
    Done done;
  };

  void Loop();
  void Connect();
  void Carry(std::vector<Pending>& batch);

  StoreAddress address_;
  ServerLog& log_;
  std::function<void(RedisConnection&)> prepare_;
  std::unique_ptr<RedisConnection> connection_;  // the link thread's; empty while Redis is away
  std::chrono::milliseconds retryAfter_ = kFirstRetry;
  std::chrono::steady_clock::time_point nextAttempt_{};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Pending> queue_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace snail::server
