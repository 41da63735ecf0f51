// The engine's polled WebSocket client: the offline transport, the origin rule, and the desktop's
// Beast transport meeting addresses where no WebSocket answers, frame by frame and never waiting.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "platform/net/WebSocket.h"
#include "platform/net/WebSocketClient.h"
#include "support/HeadlessGame.h"

namespace snail::net {
namespace {

using ::testing::HasSubstr;

// A loopback port that listens but never accepts: the kernel completes the TCP connection, and no
// WebSocket handshake is ever answered.
class SilentListener {
 public:
  // Port 0 in the zeroed address makes the kernel pick a free port, which getsockname reads back
  // for the tests' addresses.
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Up to the backlog, connections wait in the kernel's queue without accept ever being called.
    EXPECT_EQ(::listen(fd_, 4), 0);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port with nothing listening on it.
int DeadPort() {
  // The port is read before the listener is destroyed on return; its socket is then closed, so a
  // connection to that number is refused.
  SilentListener gone;
  return gone.port();
}

// Steps frames, with a moment of real time for the network between them, until `done` or the limit.
bool StepUntil(test::HeadlessGame& game, const std::function<bool()>& done, int frames = 3000) {
  // Each check sleeps 1 ms, so the default 3000 frames allow about 3 s or more of real time.
  // Time-outs awaited through this helper must be shorter than that.
  return game.StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
      },
      frames);
}

TEST(WebSocketClient, WithoutABackendEveryConnectionFailsAtOnce) {
  test::HeadlessGame game;
  WebSocket socket = WebSocket::Open("ws://127.0.0.1:1/rooms");
  // No frame has run yet: the failure is there as soon as Open returns.
  EXPECT_EQ(socket.state(), WebSocketState::Failed);
  EXPECT_EQ(socket.reason(), "No network");
  // Sending on a failed socket must be harmless, and there is nothing to receive afterwards.
  socket.Send("x");
  EXPECT_FALSE(socket.Receive());
}

TEST(WebSocketClient, FindsTheWebSocketOfAPathOnTheOriginOfAnAddress) {
  // The scheme turns from http to ws or from https to wss, host and port are kept, brackets of an
  // IPv6 address included, and the page's path and query give way to the new path. Another scheme
  // or a missing host gives an empty text.
  const std::pair<std::string, std::string> cases[] = {
      {"http://127.0.0.1:8080/", "ws://127.0.0.1:8080/rooms"},
      {"https://snail.example/race/page.html?room=ACDE", "wss://snail.example/rooms"},
      {"http://[::1]:9000", "ws://[::1]:9000/rooms"},
      {"ftp://snail.example/", ""},
      {"https:///", ""},
  };
  for (const auto& [address, expected] : cases)
    EXPECT_EQ(WebSocketAddressOnOrigin(address, "/rooms"), expected) << address;
}

TEST(BeastWebSocketTransport, ADeadAddressOrABadOneFailsWithAReason) {
  test::HeadlessGame game;
  WebSocketClient& client = InstallBeastWebSocketClient(game.engine());
  struct Case {
    std::string url;
    std::string reason;
  };
  // One address that is refused by the network and two that are turned down for their scheme. The
  // first reason stops at the colon because the port differs from run to run.
  const Case cases[] = {
      {"ws://127.0.0.1:" + std::to_string(DeadPort()) + "/rooms?host", "Could not connect to 127.0.0.1:"},
      {"wss://127.0.0.1:1/rooms", "Secure WebSockets (wss://) are not supported"},
      {"http://127.0.0.1:1/rooms", "Not a ws:// address"},
  };
  for (const Case& c : cases) {
    WebSocket socket = client.Open(c.url);
    ASSERT_TRUE(StepUntil(game, [&] { return socket.ended(); })) << c.url;
    EXPECT_EQ(socket.state(), WebSocketState::Failed) << c.url;
    EXPECT_THAT(socket.reason(), HasSubstr(c.reason)) << c.url;
  }
  // After one more frame the transport must have forgotten the failed connections too.
  game.Step();
  EXPECT_EQ(client.transport().openCount(), 0u);
}

TEST(BeastWebSocketTransport, FramesRunOnWhileAHandshakeGoesUnansweredUntilItsTimeOut) {
  test::HeadlessGame game;
  SilentListener listener;
  // 0.3 s lies well within the time StepUntil allows, so the test sees the time-out itself and not
  // the end of its frames.
  WebSocketClient& client = InstallBeastWebSocketClient(game.engine(), {.connectSeconds = 0.3});
  WebSocket socket = client.Open("ws://127.0.0.1:" + std::to_string(listener.port()) + "/rooms?host");
  // The handshake is not answered, so this message cannot go out; sending it must neither block
  // nor fail the connection.
  socket.Send("queued while connecting");
  // These frames run without the pauses of StepUntil, so they are expected to pass well before the
  // 0.3 s are over.
  game.Step(30);
  EXPECT_EQ(socket.state(), WebSocketState::Connecting) << "thirty frames ran while the handshake waits";
  ASSERT_TRUE(StepUntil(game, [&] { return socket.ended(); }));
  EXPECT_EQ(socket.state(), WebSocketState::Failed);
  EXPECT_THAT(socket.reason(), HasSubstr("No WebSocket at"));
}

TEST(BeastWebSocketTransport, ClosingOrDroppingAHandleForgetsItsConnection) {
  test::HeadlessGame game;
  SilentListener listener;
  WebSocketClient& client = InstallBeastWebSocketClient(game.engine());
  const std::string url = "ws://127.0.0.1:" + std::to_string(listener.port()) + "/";
  // Two connections to the same address: this one is closed by a call, the next is let go by
  // destroying its handle.
  WebSocket closed = client.Open(url);
  { WebSocket dropped = client.Open(url); }
  game.Step();
  // Close takes effect on the handle at once, without a frame in between; the transport's count is
  // checked after the next frame.
  closed.Close();
  EXPECT_EQ(closed.state(), WebSocketState::Closed);
  EXPECT_EQ(closed.reason(), "closed");
  game.Step();
  EXPECT_EQ(client.transport().openCount(), 0u);
}

}  // namespace
}  // namespace snail::net
