// A score server that goes wrong in every way a network can.
#include "trial/FaultyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace snail::trial {
namespace {

// Answers requests on a loopback port with the behaviour that their path picks. The constructor
// opens two sockets, one that listens and one that is only bound, and starts a thread that accepts
// and gives each connection a thread of its own. That thread reads the request head, runs one
// branch and closes. The waiting loops watch stopping_ at short intervals, so the destructor can
// join the threads before it closes the sockets they use.
int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // The zeroed port asks the system for a free one, which getsockname reports below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::perror("FaultyServer: bind");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // One send may take only a part: if 40000 of 65536 bytes go, the next call starts at 40000
    // with 25536 left.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FaultyServer::FaultyServer() {
  listener_ = BoundLoopbackSocket(port_);
  ::listen(listener_, 64);
  // Bound without a listen, so the port stays taken while connections to it are refused.
  refused_ = BoundLoopbackSocket(refusedPort_);
  acceptor_ = std::thread([this] { Accept(); });
}

FaultyServer::~FaultyServer() {
  stopping_ = true;
  // The acceptor is the one that adds to connections_, so the list is final once it has ended.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
  ::close(refused_);
}

std::string FaultyServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> FaultyServer::OutboxReceived() {
  std::lock_guard lock(mutex_);
  return outboxReceived_;
}

void FaultyServer::Accept() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void FaultyServer::Serve(int connection) {
  // The request head, enough to see the path.
  std::string request;
  char buffer[4096];
  // The blank line may arrive split over two reads, so the search covers the whole text so far.
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // For "GET /good?x=1 HTTP/1.1" start is 4 and the path "/good". With no space in the request
  // npos + 1 wraps to 0, which keeps substr within range.
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find_first_of(" ?", start) - start);
  const auto waitOrStop = [this](std::chrono::milliseconds period) {
    const auto end = std::chrono::steady_clock::now() + period;
    while (!stopping_ && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !stopping_.load();
  };
  const std::string kFiftyMegabytes = std::to_string(50 << 20);
  if (path.starts_with("/outbox/")) {
    if (!outboxUp) {
      SendAll(connection, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
      {
        std::lock_guard lock(mutex_);
        // Stored with its query, and before the answer goes out, so a client that has its 200
        // finds the target already listed.
        outboxReceived_.push_back(request.substr(start, request.find(' ', start) - start));
      }
      SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
  } else if (path == "/good") {
    // The length 8 is that of kGoodAnswer, and the two must change together.
    SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n" + std::string(kGoodAnswer));
  } else if (path == "/silent") {
    while (waitOrStop(std::chrono::milliseconds(100))) {
    }
  } else if (path == "/drip") {
    // At one byte per 200 ms the promised 1000 would take 200 s, and each byte restarts a timeout
    // that only measures silence.
    if (SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"))
      while (waitOrStop(std::chrono::milliseconds(200)) && SendAll(connection, "1")) {
      }
  } else if (path == "/garbage") {
    // The fixed seed gives each request the same junk.
    std::mt19937 random(5);
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    SendAll(connection, junk);
  } else if (path == "/truncated") {
    // Sends 6 of the promised 1000 bytes, which by themselves still read like a score.
    SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n12|345");
  } else if (path == "/500") {
    SendAll(connection, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 15\r\n\r\ndatabase locked");
  } else if (path == "/huge" || path == "/huge-declared") {
    // Without a length the body ends where the connection closes. Both forms send 800 chunks of 64
    // KiB, unless the client goes away or the server stops.
    const std::string head = path == "/huge" ? "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                             : "HTTP/1.1 200 OK\r\nContent-Length: " + kFiftyMegabytes + "\r\n\r\n";
    const std::string chunk(64 * 1024, 'x');
    if (SendAll(connection, head))
      for (int i = 0; i < (50 << 20) / static_cast<int>(chunk.size()) && !stopping_; ++i)
        if (!SendAll(connection, chunk)) break;
  }
  ::close(connection);
}

}  // namespace snail::trial
