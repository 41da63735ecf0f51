// The desktop's WebSocket transport on Boost.Beast, its io_context polled once per call and never
// run; callers see only WebSocketTransport.
#pragma once

#include <memory>

#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketTransport.h"

namespace snail::net {

std::unique_ptr<WebSocketTransport> MakeBeastWebSocketTransport(WebSocketTimeouts timeouts);
// Gives the engine its WebSockets: a WebSocketClient on Beast, in place of the offline one.
WebSocketClient& InstallBeastWebSocketClient(Engine& engine, WebSocketTimeouts timeouts = {});

}  // namespace snail::net
