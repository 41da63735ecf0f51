// The score server against clients that send too much, too slowly or too often: each is refused
// or cut off within its limit, and a well-behaved client is served meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

using Clock = std::chrono::steady_clock;

// A raw TCP connection to the server, from a chosen loopback address.
class RawClient {
 public:
  RawClient(int port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    // The port stays 0, which lets the kernel choose a free one for each connection.
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
  }
  ~RawClient() { close(fd_); }
  // A copy would close the same descriptor a second time, perhaps after it had been given to
  // another connection.
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // False once the server has closed the connection (or refuses more).
  bool Send(const std::string& bytes) {
    // Without MSG_NOSIGNAL a send on a connection the server has closed would raise SIGPIPE and
    // end the whole test program. A partial send counts as a failure too.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything the server sends until it closes the connection, or until `limit` passes.
  std::string ReadToClose(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::string received;
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      pollfd ready{fd_, POLLIN, 0};
      // The wait is worked out anew in each round, so a server that sends in small pieces cannot
      // stretch the total beyond `limit`.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      // Zero is an orderly close and a negative result an error such as a reset; both count as
      // closed. Running out of time leaves closed_ false, which is how tests tell the two apart.
      if (n <= 0) {
        closed_ = true;
        break;
      }
      received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  }
  bool closed() const { return closed_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
};

int StatusOf(const std::string& answer) {
  // "HTTP/1.1 " is 9 characters long, so the three after it are the status: "HTTP/1.1 431 ..."
  // gives 431. An empty answer or one that starts otherwise gives -1.
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : -1;
}

class HostileClientsTest : public ::testing::Test {
 protected:
  // The secret file has to exist before a server starts on this directory, so the fixture writes
  // it first.
  HostileClientsTest() { std::ofstream(dir.path() / "secret") << "hostile-tests-secret22\n"; }
  ServerProcess Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--threads", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return ServerProcess(args, dir.path() / "server.log");
  }
  // A well-behaved request from another address, which must be answered at once.
  static void ExpectServed(const ServerProcess& server) {
    RawClient good(server.port(), "127.0.0.2");
    auto start = Clock::now();
    // Asking for the connection to be closed lets ReadToClose return with the answer instead of
    // waiting out its ten seconds.
    good.Send("GET /TopScores.php?nrentries=6 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(good.ReadToClose()), 200);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  }
  TempDir dir;
};

TEST_F(HostileClientsTest, OversizedRequestsAreRefusedWithTheirStatusAndTheConnectionClosed) {
  ServerProcess server = Start();
  std::string manyLines, manyFields;
  // Each line is a little over 1000 bytes, far below the 8 KB line limit, but 40 of them make
  // about 40 KB and pass the 32 KB limit of the head.
  for (int i = 0; i < 40; ++i) manyLines += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'f') + "\r\n";
  // These 150 lines come to less than 2 KB together, so only their number can be the reason for a
  // refusal.
  for (int i = 0; i < 150; ++i) manyFields += "X-" + std::to_string(i) + ": 1\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  // Each request breaks one limit, so that its status can be tied to it. In the chunked case the
  // size line is hexadecimal: 2000 means 0x2000 = 8192 bytes, the length of the data that follows.
  const Case cases[] = {
      {"a header line over 8 KB", "GET / HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431},
      {"a head over 32 KB", "GET / HTTP/1.1\r\n" + manyLines + "\r\n", 431},
      {"too many header lines", "GET / HTTP/1.1\r\n" + manyFields + "\r\n", 431},
      {"a request line over 8 KB", "GET /GetRank.php?name=" + std::string(9000, 'n') + " HTTP/1.1\r\n\r\n", 414},
      {"a body over its cap", "GET /GetRank.php HTTP/1.1\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'),
       413},
      {"a chunked body over its cap",
       "GET /GetRank.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2000\r\n" + std::string(0x2000, 'c') +
           "\r\n0\r\n\r\n",
       413},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    RawClient hostile(server.port());
    // The result is ignored on purpose: the server may refuse and close before it has taken the
    // whole request. What counts is the answer read next.
    hostile.Send(c.request);
    std::string answer = hostile.ReadToClose();
    EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
    EXPECT_TRUE(hostile.closed()) << c.what;
  }
  ExpectServed(server);
}

// A body the server frames differently from a proxy in front of it would smuggle a request past
// the proxy: every doubtful framing is refused and the connection closed, so the bytes after the
// head are never read as a request of their own.
TEST_F(HostileClientsTest, DoubtfulBodyFramingIsRefusedAndNothingIsSmuggled) {
  ServerProcess server = Start();
  const std::string smuggled = "GET /TopScores.php?nrentries=1 HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string chunk = "0\r\n\r\n";
  struct Case {
    const char* what;
    std::string head;
  };
  const Case cases[] = {
      {"an unknown transfer coding", "Transfer-Encoding: xchunked\r\n"},
      {"an unknown coding before chunked", "Transfer-Encoding: gzip, chunked\r\n"},
      {"chunked twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
      {"an unknown coding with a length", "Transfer-Encoding: xchunked\r\nContent-Length: 5\r\n"},
      {"chunked with a length", "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n"},
      {"a length with chunked", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"},
      {"two differing lengths", "Content-Length: 5\r\nContent-Length: 0\r\n"},
      {"a folded coding", "X-Note: a\r\nTransfer-Encoding:\r\n chunked\r\n"},
      {"a folded header line", "X-Note: one\r\n\ttwo\r\n"},
      {"a blank line start after the request line", " Transfer-Encoding: chunked\r\n"},
  };
  for (const Case& c : cases) {
    RawClient hostile(server.port());
    hostile.Send("GET /GetRank.php?name=A HTTP/1.1\r\nHost: x\r\n" + c.head + "\r\n" + chunk + smuggled);
    std::string answer = hostile.ReadToClose();
    EXPECT_EQ(StatusOf(answer), 400) << c.what << ": " << answer.substr(0, 200);
    EXPECT_TRUE(hostile.closed()) << c.what;
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << c.what << ": a second answer";
  }
  // Two equal lengths and plain chunking are good requests.
  for (const std::string& head :
       {std::string("Content-Length: 0\r\nContent-Length: 0\r\n"), std::string("Transfer-Encoding: Chunked\r\n")}) {
    RawClient good(server.port());
    good.Send("GET /GetRank.php?name=A HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + head + "\r\n" +
              (head.find("hunked") != std::string::npos ? chunk : ""));
    EXPECT_EQ(StatusOf(good.ReadToClose()), 200) << head;
  }
  ExpectServed(server);
}

TEST_F(HostileClientsTest, SlowAndIdleConnectionsAreCutOffAtTheirDeadlines) {
  ServerProcess server = Start({"--head-timeout-ms", "600", "--idle-timeout-ms", "300"});
  RawClient idle(server.port());
  RawClient drip(server.port());
  auto start = Clock::now();
  drip.Send("GET /TopScores.php?nrentries=6 HTTP/1.1\r\n");
  // One byte every 50 ms of a head that never ends: within the deadline it keeps the connection,
  // after it the connection is closed however steadily the bytes come.
  bool cut = false;
  // At most 60 bytes are sent over three seconds, far below any size limit, so only the head's
  // time limit can cut this connection.
  for (int i = 0; i < 60 && !cut; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // TCP may still accept a send just after the peer has closed and fail only a later one, so the
    // cut can show a step or more late.
    cut = !drip.Send("x");
    if (i % 5 == 0) ExpectServed(server);
  }
  EXPECT_TRUE(cut || drip.ReadToClose(std::chrono::seconds(1)).empty());
  // The limit for the head is 600 ms; the rest is slack for the served requests in between. A
  // deadline that started again with each byte would outlast the loop.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
  // The idle client never sent a byte, so its connection is closed without any answer.
  EXPECT_EQ(idle.ReadToClose(std::chrono::seconds(2)), "");
  EXPECT_TRUE(idle.closed()) << "an idle connection is closed after its deadline";
}

TEST_F(HostileClientsTest, ConnectionsPerAddressAreCappedAndOtherAddressesStillServed) {
  ServerProcess server = Start({"--max-connections-per-address", "4"});
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>(server.port()));
  // connect returns once the kernel has queued the connection, before the server accepts it, hence
  // the pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all four taken by the server

  RawClient fifth(server.port());
  // The fifth sends no request: the refusal comes for the connection itself.
  std::string refused = fifth.ReadToClose(std::chrono::seconds(2));
  EXPECT_EQ(StatusOf(refused), 503) << refused;
  EXPECT_NE(refused.find("too many connections"), std::string::npos);
  ExpectServed(server);

  held.pop_back();
  // The server needs a moment to notice the close and free the place; connecting at once could
  // still be refused.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawClient again(server.port());
  again.Send("GET /TopScores.php?nrentries=6 HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(StatusOf(again.ReadToClose()), 200);
}

}  // namespace
}  // namespace snail::test
