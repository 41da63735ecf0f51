// The rooms of two-phone races as two phones meet them: the real server on a loopback port, spoken
// to over WebSockets. A host gets a code, a guest joins by it, their messages cross unread and in
// order, and a room ends for both when one leaves, goes quiet or breaks the rules.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RoomRelay.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// One phone's WebSocket to the server's rooms. A read that finds nothing within its wait stays
// under way, so waiting loses no message and leaves the connection open.
class Phone {
 public:
  Phone(int port, const std::string& target) : ws_(context_) {
    tcp::resolver resolver(context_);
    beast::get_lowest_layer(ws_).connect(resolver.resolve("127.0.0.1", std::to_string(port)));
    ws_.handshake("127.0.0.1", target);
  }

  // The next message ("(closed)" once the server has closed the seat, "(timeout)" after `wait`).
  std::string Next(std::chrono::milliseconds wait = std::chrono::milliseconds(5000)) {
    if (!reading_) {
      reading_ = true;
      ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
        reading_ = false;
        got_ = error ? "(closed)" : (ws_.got_text() ? "" : "bin:") + beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
      });
    }
    context_.restart();
    context_.run_for(wait);
    if (reading_) return "(timeout)";
    return got_;
  }
  void Send(const std::string& bytes, bool text = false) {
    beast::error_code error;
    ws_.text(text);
    ws_.write(asio::buffer(bytes), error);
  }
  void Close() {
    beast::error_code error;
    ws_.close(websocket::close_code::normal, error);
  }

 private:
  asio::io_context context_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  bool reading_ = false;
  std::string got_;
};

class Rooms : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--create-secret", "--threads", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    server.emplace(args, dir.path() / "server.log");
  }
  std::unique_ptr<Phone> Open(const std::string& target) { return std::make_unique<Phone>(server->port(), target); }
  // A host and a guest seated in one room; returns its code.
  std::string Pair(std::unique_ptr<Phone>& host, std::unique_ptr<Phone>& guest) {
    host = Open("/rooms?host");
    std::string seated = host->Next();
    EXPECT_EQ(seated.rfind("room ", 0), 0u) << seated;
    std::string code = seated.substr(5, 4);
    guest = Open("/rooms?join=" + code);
    EXPECT_EQ(guest->Next(), "room " + code + " 1");
    EXPECT_EQ(guest->Next(), "peer joined");
    EXPECT_EQ(host->Next(), "peer joined");
    return code;
  }

  TempDir dir;
  std::optional<ServerProcess> server;
};

TEST_F(Rooms, AGuestJoinsByTheHostsCodeAndTheirMessagesCrossUnreadAndInOrder) {
  Start();
  std::unique_ptr<Phone> host, guest;
  std::string code = Pair(host, guest);
  EXPECT_TRUE(server::RoomRelay::IsCode(code)) << code;
  // The two seats are open connections, beside the one asking.
  EXPECT_NE(server->Client().Get("/metrics")->body.find("snail_open_connections 3\n"), std::string::npos);
  EXPECT_EQ(Open("/rooms?join=" + code)->Next(), "room full");
  EXPECT_EQ(Open(std::string("/rooms?join=") + (code == "ACDE" ? "FHJK" : "acde"))->Next(), "no such room");
  EXPECT_EQ(Open("/rooms")->Next(), "bad seat");

  const std::string bytes("\x00\x01snail\xff", 8);
  for (int i = 0; i < 20; ++i) host->Send(bytes + std::to_string(i));
  guest->Send("back");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(guest->Next(), "bin:" + bytes + std::to_string(i));
  EXPECT_EQ(host->Next(), "bin:back");
  EXPECT_EQ(server->Client().Get("/rooms")->status, 426) << "a plain GET is told to upgrade";
}

TEST_F(Rooms, ARoomEndsForBothWhenOnePhoneLeavesAndItsCodeIsGone) {
  Start();
  std::unique_ptr<Phone> host, guest;
  std::string code = Pair(host, guest);
  guest->Close();
  EXPECT_EQ(host->Next(), "peer left");
  EXPECT_EQ(host->Next(), "(closed)");
  EXPECT_EQ(Open("/rooms?join=" + code)->Next(), "no such room");
  EXPECT_EQ(server->Log().find("room " + code), std::string::npos) << "a phone that goes is no event for the log";
}

// Each rule closes the phone that breaks it with one log line, and its friend hears it left.
TEST_F(Rooms, APhoneThatBreaksARuleIsClosedWithOneLineAndItsRoomEnds) {
  Start({"--room-idle-s", "1"});
  struct Case {
    const char* what;
    void (*breakRule)(Phone&);
    const char* logged;
  };
  const Case cases[] = {
      {"text", [](Phone& p) { p.Send("hello", true); }, "sent a text message"},
      {"too big", [](Phone& p) { p.Send(std::string(2000, 'x')); }, "sent a message over 1024 bytes"},
      {"flood",
       [](Phone& p) {
         for (int i = 0; i < 400; ++i) p.Send("x");
       },
       "messages a second; closed"},
      {"silence", [](Phone&) {}, "sent nothing for 1 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Phone> host, guest;
    Pair(host, guest);
    c.breakRule(*guest);
    // The host stays chatty, so only the guest goes quiet; what the guest sent before its close
    // still reaches the host.
    std::string heard;
    for (int i = 0; i < 1000; ++i) {
      heard = host->Next(std::chrono::milliseconds(100));
      if (heard == "(timeout)")
        host->Send("ping");
      else if (heard.rfind("bin:", 0) != 0)
        break;
    }
    EXPECT_EQ(heard, "peer left");
    EXPECT_TRUE(server->LogShows(c.logged)) << "heard " << heard << "; log:\n" << server->Log();
  }
}

TEST_F(Rooms, OneAddressHostsOnlyAFewRoomsAndTheServerOnlyItsMost) {
  Start({"--max-rooms-per-address", "2"});
  std::vector<std::unique_ptr<Phone>> hosts;
  for (int i = 0; i < 2; ++i) {
    hosts.push_back(Open("/rooms?host"));
    EXPECT_EQ(hosts.back()->Next().rfind("room ", 0), 0u);
  }
  EXPECT_EQ(Open("/rooms?host")->Next(), "room limit");
  EXPECT_TRUE(server->LogShows("hosts 2 rooms already"));
  hosts.front()->Close();
  // The closed room makes way for a new one.
  std::string next;
  for (int i = 0; i < 50 && (next = Open("/rooms?host")->Next()) == "room limit"; ++i) {
  }
  EXPECT_EQ(next.rfind("room ", 0), 0u) << next;

  server.reset();
  Start({"--max-rooms", "0"});
  EXPECT_EQ(server->Client().Get("/rooms")->status, 404) << "no rooms: no such script";
}

}  // namespace
}  // namespace snail::test
