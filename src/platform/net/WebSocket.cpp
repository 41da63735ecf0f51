// The game's handle of one WebSocket.
#include "platform/net/WebSocket.h"

#include "platform/core/Engine.h"
#include "platform/net/WebSocketClient.h"

namespace snail::net {

// Handle and transport share one channel: Send and Receive work its queues, and Close sets a flag
// there for the transport to act on.
WebSocket::WebSocket() : channel_(std::make_shared<WebSocketChannel>()) { channel_->Ended("No connection"); }

WebSocket& WebSocket::operator=(WebSocket&& other) noexcept {
  if (this != &other) {
    // Close works on channel_, so it must run before the pointer is replaced.
    Close();
    channel_ = std::move(other.channel_);
  }
  return *this;
}

WebSocket::~WebSocket() { Close(); }

WebSocket WebSocket::Open(std::string url) { return Engine::Current().System<WebSocketClient>().Open(std::move(url)); }

void WebSocket::Send(std::string_view bytes) {
  if (channel_->ended() || channel_->closeAsked) return;
  channel_->toSend.emplace_back(bytes);
}

std::optional<WebSocketMessage> WebSocket::Receive() {
  // Ended leaves this queue alone, so messages that came before the peer closed can still be read.
  if (!channel_ || channel_->received.empty()) return std::nullopt;
  WebSocketMessage message = std::move(channel_->received.front());
  channel_->received.pop_front();
  return message;
}

void WebSocket::Close() {
  if (!channel_) return;  // moved from
  channel_->closeAsked = true;
  // An end already recorded keeps its state and reason: Failed stays Failed.
  if (!channel_->ended()) {
    channel_->state = WebSocketState::Closed;
    channel_->reason = "closed";
  }
  channel_->toSend.clear();
  channel_->received.clear();
}

}  // namespace snail::net
