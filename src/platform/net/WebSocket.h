// One WebSocket that game code polls once per frame: binary messages out, messages in, and how the
// connection stands (with the reason once it has ended).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/WebSocketChannel.h"

namespace snail::net {

// Usage, once per frame:
//   WebSocket socket = WebSocket::Open("ws://host:8080/rooms?host");
//   while (auto message = socket.Receive()) use(*message);
//   if (socket.state() == WebSocketState::Open) socket.Send(bytes);
//   if (socket.ended()) Log::Info("link: " + socket.reason());
// Messages arrive in the frame's PollHttp phase and go out at its end. Dropping the handle closes
// the connection.
class WebSocket {
 public:
  // No connection: Failed at once.
  WebSocket();
  explicit WebSocket(std::shared_ptr<WebSocketChannel> channel) : channel_(std::move(channel)) {}
  WebSocket(WebSocket&& other) noexcept = default;
  WebSocket& operator=(WebSocket&& other) noexcept;
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;
  ~WebSocket();

  // Connects through the running engine's WebSocketClient.
  static WebSocket Open(std::string url);

  WebSocketState state() const { return channel_->state; }
  bool ended() const { return channel_->ended(); }
  // Why it is Closed or Failed; empty before.
  const std::string& reason() const { return channel_->reason; }
  const std::string& url() const { return channel_->url; }

  // Queues a binary message; those sent while connecting go out once open, in order. Nothing is
  // sent once ended.
  void Send(std::string_view bytes);
  // The next message that arrived, oldest first.
  std::optional<WebSocketMessage> Receive();
  // Closes the connection; the state reads Closed ("closed") from now on.
  void Close();

 private:
  std::shared_ptr<WebSocketChannel> channel_;
};

}  // namespace snail::net
