// What carries WebSockets: the platform's client (Beast on the desktop, the browser's own in the
// page) or the offline one, polled once per frame and never blocking.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/WebSocketChannel.h"

namespace snail::net {

// Limits of the platform's transport, so a dead address ends in Failed, never a hang, and a
// flooding peer in Closed, never a swollen process.
struct WebSocketTimeouts {
  double connectSeconds = 10;  // the TCP connection and the WebSocket handshake, each
  std::size_t maxMessageBytes = 64 * 1024;
};

class WebSocketTransport {
 public:
  virtual ~WebSocketTransport() = default;
  // Begins connecting to channel->url (ws:// or wss://). Must not block; the outcome shows in the
  // channel's state after a later Poll (or at once, when the connection cannot even start).
  virtual void Start(std::shared_ptr<WebSocketChannel> channel) = 0;
  // Sends what waits, takes in what arrived, closes what was asked to close; without blocking.
  virtual void Poll() = 0;
  // Connections not yet ended or forgotten.
  virtual std::size_t openCount() const = 0;
};

// No network: every connection fails at once with "No network".
std::unique_ptr<WebSocketTransport> MakeOfflineWebSocketTransport();

// Where the WebSocket of `path` lives on the origin of `address`: http becomes ws and https wss,
// the address's own path is dropped. Empty when the address is not http(s)://host[:port]...
std::string WebSocketAddressOnOrigin(std::string_view address, std::string_view path);

}  // namespace snail::net
