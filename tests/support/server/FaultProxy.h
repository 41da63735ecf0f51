// A TCP proxy on a free loopback port in front of a server, for tests of a bad link: it delays
// what it passes (with jitter, keeping the order) and can cut the link, holding everything until
// it is resumed.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace snail::test {

class FaultProxy {
 public:
  explicit FaultProxy(int targetPort);
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  int port() const { return port_; }
  // Each chunk read from either side is passed on this long after, plus a random part up to
  // `jitter`, never before the chunk ahead of it.
  void SetDelay(std::chrono::milliseconds delay, std::chrono::milliseconds jitter);
  // While cut, nothing passes either way (what arrives is held); resumed, it all goes on in order.
  void Cut(bool cut);
  // The same for what the clients send only: the server's answers still reach them.
  void CutUpstream(bool cut);

 private:
  void Accept();
  void Pump(int client, int server);

  int listener_ = -1;
  int targetPort_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> cut_[2] = {false, false};  // client to server, server to client
  std::mutex mutex_;
  std::chrono::milliseconds delay_{0}, jitter_{0};
  std::thread acceptor_;
  std::vector<std::thread> pumps_;
};

}  // namespace snail::test
