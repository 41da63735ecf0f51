// WebSockets on Boost.Beast: every step (resolve, connect, handshake, read, write, close) is an
// asynchronous operation whose handler runs inside Poll's io_context.poll(), so no frame waits on
// the network and no thread of ours runs beside the game.
#include "platform/backend/beast/BeastWebSocketTransport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace snail::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Error = boost::system::error_code;

// ws://host[:port]/target, split; false for anything else.
struct WsAddress {
  std::string host, port, target;
};
// After the scheme, "h:9000?room=2" splits into host "h", port "9000" and target "/?room=2"; a
// missing port becomes 80. The reason in `why` is set only on failure, when `out` may already be
// partly filled.
bool SplitAddress(std::string_view url, WsAddress& out, std::string& why) {
  if (url.starts_with("wss://")) {
    why = "Secure WebSockets (wss://) are not supported on the desktop";
    return false;
  }
  if (!url.starts_with("ws://")) {
    why = "Not a ws:// address";
    return false;
  }
  url.remove_prefix(5);
  std::size_t slash = url.find_first_of("/?");
  std::string_view authority = url.substr(0, slash);
  out.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  if (out.target.front() == '?') out.target.insert(0, "/");
  std::size_t colon = authority.rfind(':');
  // A colon with a ']' after it belongs to an IPv6 literal: "[::1]" keeps port 80, while
  // "[::1]:9000" splits at its last colon.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    out.host = authority.substr(0, colon);
    out.port = authority.substr(colon + 1);
  } else {
    out.host = authority;
    out.port = "80";
  }
  // The resolver wants the bare address, so "[::1]" becomes "::1".
  if (out.host.size() > 2 && out.host.front() == '[' && out.host.back() == ']')
    out.host = out.host.substr(1, out.host.size() - 2);
  if (out.host.empty() || out.port.empty()) {
    why = "Not a ws:// address";
    return false;
  }
  return true;
}

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// One connection: its channel, its socket and the operations under way on it.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::io_context& io, std::shared_ptr<WebSocketChannel> channel, WebSocketTimeouts timeouts)
      : channel_(std::move(channel)), timeouts_(timeouts), resolver_(io), ws_(io) {}

  void Begin() {
    std::string why;
    if (!SplitAddress(channel_->url, address_, why)) return channel_->Ended(why);
    // Each step's handler holds a shared_ptr to the connection, so it outlives its place in the
    // transport's list. Begin therefore needs an object already owned by a shared_ptr.
    resolver_.async_resolve(address_.host, address_.port,
                            [self = shared_from_this()](Error error, const tcp::resolver::results_type& found) {
                              self->OnResolved(error, found);
                            });
  }

  // Writes what waits and closes when asked; called before each poll.
  void Pump() {
    if (done_) return;
    // Asked before open_, so a connection still resolving or connecting can be closed too.
    if (channel_->closeAsked) return Close();
    if (!open_ || writing_ || channel_->toSend.empty()) return;
    // Beast allows one write at a time; later messages wait in toSend until the handler clears
    // this.
    writing_ = true;
    // async_write does not copy its buffer, so the message stays in a member, untouched until the
    // handler runs.
    outgoing_ = std::move(channel_->toSend.front());
    channel_->toSend.pop_front();
    ws_.binary(true);
    ws_.async_write(asio::buffer(outgoing_), [self = shared_from_this()](Error error, std::size_t) {
      self->writing_ = false;
      if (error) return self->End("The connection broke: " + error.message());
      // Starts the next message at once, so a queue need not wait a frame per message.
      self->Pump();
    });
  }

  bool done() const { return done_; }

 private:
  void OnResolved(Error error, const tcp::resolver::results_type& found) {
    // Close may have run during the lookup, and the handler still arrives.
    if (done_) return;
    if (error) return End("Could not find " + address_.host + ": " + error.message());
    beast::get_lowest_layer(ws_).expires_after(Seconds(timeouts_.connectSeconds));
    beast::get_lowest_layer(ws_).async_connect(
        found, [self = shared_from_this()](Error connected, const tcp::endpoint&) { self->OnConnected(connected); });
  }

  void OnConnected(Error error) {
    if (done_) return;
    if (error) return End("Could not connect to " + address_.host + ":" + address_.port + ": " + error.message());
    // The WebSocket stream keeps its own timeouts from here; the connect deadline left running
    // would cut the open link.
    beast::get_lowest_layer(ws_).expires_never();
    // The handshake's own deadline; an open link's silence is the caller's to judge.
    websocket::stream_base::timeout timeout{Seconds(timeouts_.connectSeconds), websocket::stream_base::none(), false};
    // Set before the handshake so that its deadline applies. The same limit bounds the closing
    // handshake, and the false turns off keep-alive pings.
    ws_.set_option(timeout);
    ws_.read_message_max(timeouts_.maxMessageBytes);
    std::string host = address_.host + ":" + address_.port;
    ws_.async_handshake(host, address_.target,
                        [self = shared_from_this()](Error shaken) { self->OnHandshake(shaken); });
  }

  void OnHandshake(Error error) {
    if (done_) return;
    if (error) return End("No WebSocket at " + channel_->url + ": " + error.message());
    // Set before Pump, which sends nothing until then; messages queued while connecting go out
    // from here.
    open_ = true;
    channel_->Opened();
    Read();
    Pump();
  }

  void Read() {
    ws_.async_read(in_, [self = shared_from_this()](Error error, std::size_t) { self->OnRead(error); });
  }

  void OnRead(Error error) {
    if (done_) return;
    if (error == websocket::error::closed) {
      std::string why = std::string(ws_.reason().reason);
      return End(why.empty() ? "Closed by the peer" : "Closed by the peer: " + why);
    }
    if (error) return End("The connection broke: " + error.message());
    channel_->received.push_back({beast::buffers_to_string(in_.data()), ws_.got_text()});
    // Beast appends to the buffer: without this the next message would arrive joined to this one.
    in_.consume(in_.size());
    Read();
  }

  // Setting done_ first makes the read and connect handlers that finish later return early. The
  // channel hears of the end now, without waiting for the peer's answer.
  void Close() {
    done_ = true;
    channel_->Ended("closed");
    Error ignored;
    resolver_.cancel();
    // An open link gets a closing handshake, whose handler keeps the connection alive after Poll
    // drops it. Before that there is only a socket to cut.
    if (open_)
      ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](Error) {});
    else
      beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  // The end for failures and for a peer's close: the socket is cut without a closing handshake,
  // and Poll then drops the connection.
  void End(std::string why) {
    done_ = true;
    channel_->Ended(std::move(why));
    Error ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  std::shared_ptr<WebSocketChannel> channel_;
  WebSocketTimeouts timeouts_;
  WsAddress address_;
  tcp::resolver resolver_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer in_;
  std::string outgoing_;
  bool open_ = false;
  bool writing_ = false;
  bool done_ = false;
};

class BeastWebSocketTransport final : public WebSocketTransport {
 public:
  explicit BeastWebSocketTransport(WebSocketTimeouts timeouts) : timeouts_(timeouts) {}
  ~BeastWebSocketTransport() override {
    connections_.clear();
    io_.stop();
  }

  void Start(std::shared_ptr<WebSocketChannel> channel) override {
    auto connection = std::make_shared<Connection>(io_, std::move(channel), timeouts_);
    connection->Begin();
    connections_.push_back(std::move(connection));
  }

  void Poll() override {
    // Pumped first, so messages queued since the last call start in this one.
    for (auto& connection : connections_) connection->Pump();
    // An io_context that runs out of work stops, and poll would then run nothing until restarted.
    io_.restart();
    io_.poll();
    // A finished connection lives on in its last handlers (a close under way) until they have run.
    std::erase_if(connections_, [](const auto& connection) { return connection->done(); });
  }

  // Counts connections still being set up as well as open ones.
  std::size_t openCount() const override { return connections_.size(); }

 private:
  WebSocketTimeouts timeouts_;
  // Declared before connections_ so that it is destroyed after them: their sockets and resolvers
  // need it.
  asio::io_context io_;
  std::vector<std::shared_ptr<Connection>> connections_;
};

}  // namespace

std::unique_ptr<WebSocketTransport> MakeBeastWebSocketTransport(WebSocketTimeouts timeouts) {
  return std::make_unique<BeastWebSocketTransport>(timeouts);
}

WebSocketClient& InstallBeastWebSocketClient(Engine& engine, WebSocketTimeouts timeouts) {
  return engine.InstallSystem<WebSocketClient>(
      std::make_unique<WebSocketClient>(engine, MakeBeastWebSocketTransport(timeouts)));
}

}  // namespace snail::net
