// A score server that goes wrong in every way a network can, on a loopback port, each way under
// its own path: "/good", "/silent", "/drip", "/garbage", "/truncated", "/500", "/huge" (50 MB
// streamed without a length) and "/huge-declared" (50 MB with its length); and under "/outbox/" a
// server that is down (every request answered 503) until `outboxUp`, then answers 200 and keeps
// each request's target.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace snail::trial {

class FaultyServer {
 public:
  static constexpr const char* kGoodAnswer = "12|345.5";

  FaultyServer();
  FaultyServer(const FaultyServer&) = delete;
  FaultyServer& operator=(const FaultyServer&) = delete;
  ~FaultyServer();

  std::string Url(const std::string& path) const;
  // A loopback port with nothing listening on it, held for the server's lifetime.
  int refusedPort() const { return refusedPort_; }

  std::atomic<bool> outboxUp{false};
  // The targets ("/outbox/AddScore.php?name=…") the "/outbox/" server answered while up.
  std::vector<std::string> OutboxReceived();

 private:
  void Accept();
  void Serve(int connection);

  int listener_ = -1;
  int port_ = 0;
  int refused_ = -1;
  int refusedPort_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<std::string> outboxReceived_;
};

}  // namespace snail::trial
