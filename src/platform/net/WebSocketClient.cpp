// The engine's WebSocket client.
#include "platform/net/WebSocketClient.h"

namespace snail::net {

// Opening a socket makes a channel, has the transport start it and wraps it in the handle; with no
// transport given, the offline one is used.
WebSocketClient::WebSocketClient(Engine& engine) : WebSocketClient(engine, MakeOfflineWebSocketTransport()) {}

WebSocketClient::WebSocketClient(Engine& /*engine*/, std::unique_ptr<WebSocketTransport> transport)
    : transport_(std::move(transport)) {}

WebSocket WebSocketClient::Open(std::string url) {
  auto channel = std::make_shared<WebSocketChannel>();
  channel->url = std::move(url);
  // The url must be in the channel by now, as Start takes it from there.
  transport_->Start(channel);
  return WebSocket(std::move(channel));
}

}  // namespace snail::net
