// The engine's WebSocket client: opens connections and advances them twice per frame, without
// threads.
#pragma once

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebSocket.h"
#include "platform/net/WebSocketTransport.h"

namespace snail {
class Engine;
}

namespace snail::net {

class WebSocketClient : public EngineSystem {
 public:
  // No network: every connection fails at once. The backend installs a client with its transport
  // (Beast on the desktop, the browser's WebSocket in the page) before the first screen loads.
  explicit WebSocketClient(Engine& engine);
  WebSocketClient(Engine& engine, std::unique_ptr<WebSocketTransport> transport);

  WebSocket Open(std::string url);
  WebSocketTransport& transport() { return *transport_; }

  // What arrived is taken in right after the frame's input, before any component looks; what the
  // frame queued goes out at its end, not a frame later.
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::PollHttp, [this] { transport_->Poll(); });
    phases.On(FramePhase::EndOfFrame, [this] { transport_->Poll(); });
  }

 private:
  std::unique_ptr<WebSocketTransport> transport_;
};

}  // namespace snail::net
