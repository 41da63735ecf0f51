// The page's WebSocket transport on the browser's own WebSocket; callers see only
// WebSocketTransport, polled once a frame like the desktop's.
#pragma once

#include <memory>

#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketTransport.h"

namespace snail::net {

std::unique_ptr<WebSocketTransport> MakeBrowserWebSocketTransport(WebSocketTimeouts timeouts);
// Gives the engine its WebSockets: a WebSocketClient on the browser's, in place of the offline one.
WebSocketClient& InstallBrowserWebSocketClient(Engine& engine, WebSocketTimeouts timeouts = {});

}  // namespace snail::net
