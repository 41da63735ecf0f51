// The bad-link proxy: one thread accepts, one per connection moves bytes both ways on a poll loop.
#include "support/server/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <random>
#include <stdexcept>
#include <string>

namespace snail::test {

namespace {

using Clock = std::chrono::steady_clock;

// Sits between clients and a server on loopback and moves bytes through queues whose chunks carry
// a release time. The constructor binds and listens before it starts the accepting thread, which
// opens one server connection per client and hands the pair to a pump thread of its own. The
// test's thread sets delays under the mutex, and cuts and stopping through atomics; the pumps read
// them afresh, so a change reaches connections already open.
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// One direction's bytes in flight, each chunk with the time it may go.
struct Flight {
  std::deque<std::pair<Clock::time_point, std::string>> chunks;
  // Release time of the newest chunk, and the floor for the next one's.
  Clock::time_point last{};
};

}  // namespace

FaultProxy::FaultProxy(int targetPort) : targetPort_(targetPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port, and getsockname reads it back.
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("FaultProxy: cannot listen on loopback");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

FaultProxy::~FaultProxy() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  // The acceptor goes first: it alone appends to pumps_, so after this join the list can be walked
  // without a lock.
  acceptor_.join();
  for (std::thread& pump : pumps_) pump.join();
}

void FaultProxy::SetDelay(std::chrono::milliseconds delay, std::chrono::milliseconds jitter) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
  jitter_ = jitter;
}

void FaultProxy::Cut(bool cut) { cut_[0] = cut_[1] = cut; }

void FaultProxy::CutUpstream(bool cut) { cut_[0] = cut; }

void FaultProxy::Accept() {
  while (!stopping_) {
    pollfd listening{listener_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stopping_ when no client comes.
    if (::poll(&listening, 1, 20) <= 0 || !(listening.revents & POLLIN)) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target = Loopback(targetPort_);
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      ::close(client);
      if (server >= 0) ::close(server);
      continue;
    }
    pumps_.emplace_back([this, client, server] { Pump(client, server); });
  }
}

void FaultProxy::Pump(int client, int server) {
  std::mt19937 random(std::random_device{}());
  Flight flights[2];  // [0]: client to server, [1]: server to client
  const int from[2] = {client, server};
  const int to[2] = {server, client};
  bool open = true;
  while (open && !stopping_) {
    // Waits 1 ms at most, so a queued chunk goes out soon after its time even when neither socket
    // has news.
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    ::poll(fds, 2, 1);
    const Clock::time_point now = Clock::now();
    for (int side = 0; side < 2 && open; ++side) {
      // A hang-up or error is sent to read as well, whose result of 0 or less then ends the pump.
      if (fds[side].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t got = ::read(from[side], buffer, sizeof buffer);
        if (got <= 0) {
          open = false;
          break;
        }
        std::chrono::milliseconds delay, jitter;
        {
          std::lock_guard lock(mutex_);
          delay = delay_;
          jitter = jitter_;
        }
        const auto extra = std::chrono::milliseconds(
            jitter.count() > 0 ? std::uniform_int_distribution<long>(0, jitter.count())(random) : 0);
        Flight& flight = flights[side];
        // Keeps the order when jitter draws a smaller delay: with the last chunk due at 150 ms,
        // one arriving at 120 ms with a 10 ms delay waits until 150, not 130.
        flight.last = std::max(flight.last, now + delay + extra);
        flight.chunks.emplace_back(flight.last, std::string(buffer, static_cast<std::size_t>(got)));
      }
      Flight& flight = flights[side];
      // Reading goes on during a cut, so chunks gather here; once resumed, those already due leave
      // in one go.
      while (!cut_[side] && !flight.chunks.empty() && flight.chunks.front().first <= now) {
        const std::string& bytes = flight.chunks.front().second;
        // MSG_NOSIGNAL turns a write to a closed peer into an error here, where SIGPIPE would end
        // the whole test program.
        if (::send(to[side], bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
          open = false;
          break;
        }
        flight.chunks.pop_front();
      }
    }
  }
  ::close(client);
  ::close(server);
}

}  // namespace snail::test
