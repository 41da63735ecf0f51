// The shared state of one WebSocket between the handle that game code holds and the transport that
// carries it: what has arrived, what waits to go out, and how the connection stands.
#pragma once

#include <deque>
#include <string>

namespace snail::net {

enum class WebSocketState {
  Connecting,  // the connection or its handshake is under way
  Open,        // messages pass both ways
  Closed,      // it was open and has ended: closed by the peer, by this side, or broken
  Failed,      // it never opened: no answer, refused, not a WebSocket, timed out
};

struct WebSocketMessage {
  std::string data;
  bool text = false;  // a text message; otherwise binary
};

struct WebSocketChannel {
  std::string url;
  WebSocketState state = WebSocketState::Connecting;
  std::string reason;  // why it is Closed or Failed
  std::deque<WebSocketMessage> received;
  std::deque<std::string> toSend;  // binary messages, sent in order once open
  // The handle closed or was dropped; the transport closes the connection and forgets it.
  bool closeAsked = false;

  void Opened() {
    if (state == WebSocketState::Connecting) state = WebSocketState::Open;
  }
  // The end, once: Failed while still connecting, else Closed. Unsent messages are dropped.
  void Ended(std::string why) {
    if (state == WebSocketState::Closed || state == WebSocketState::Failed) return;
    state = state == WebSocketState::Connecting ? WebSocketState::Failed : WebSocketState::Closed;
    reason = std::move(why);
    toSend.clear();
  }
  bool ended() const { return state == WebSocketState::Closed || state == WebSocketState::Failed; }
};

}  // namespace snail::net
